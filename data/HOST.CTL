; HOST.CTL - settings of vantrel-host, the game's own server for callers without a
; BBS. It is read from the game directory when the host starts and again when it
; gets SIGHUP (kill -HUP <pid>); a bad line then keeps the settings it had.
;
; One setting per line: a key, a blank, a value. A line is a comment when its first
; or second character is a semicolon. A key left out keeps the value shown here.
; Addresses are numeric (127.0.0.1, 0.0.0.0 for every IPv4 address, :: for every
; IPv6 address). A port of 0 switches that way in off.
;
; GAME.CTL needs no change for the host: it tells the door the drop file's type
; itself. MAXNODES there says how many callers may play at once.

; ---------------------------------------------------------------------------
; Galaxies
; ---------------------------------------------------------------------------

; Several games on one host, one line each: GAME, a code of 1 to 8 letters or
; digits, the game's directory (no blanks; a relative one is under this one) and
; its title, the rest of the line. Each directory is a game directory of its own,
; made as this one (the shipped files, GAME.CTL with its own MAXNODES), with its
; own nodes, files and daily run. The accounts, this file, the log and the SSH
; key stay here and serve every galaxy. A caller picks a galaxy from a menu after
; his login; a board sends xtrn=<code> as its rlogin terminal type, a web link
; adds ?game=<code>. "." lists this directory itself. Without GAME lines this
; directory is the one game. Read at the start only.
; GAME RIM . The Outer Rim
; GAME CORE /srv/vantrel/core The Core Worlds

; ---------------------------------------------------------------------------
; Where the host listens
; ---------------------------------------------------------------------------

; Telnet, for any telnet client and for BBS terminals such as SyncTERM.
TELNETADDRESS 127.0.0.1
TELNETPORT 2323

; SSH, with the same accounts. The host key is made on the first start.
SSHADDRESS 127.0.0.1
SSHPORT 2222

; rlogin, for other boards that link their callers in. Off unless a port is set.
RLOGINADDRESS 127.0.0.1
RLOGINPORT 0

; The only boards whose rlogin callers are let in, one line each: the address, a
; tag of 1 to 8 letters or digits, and perhaps the order of the board's fields:
; RFC1282 (the default: the server user name, else the client user name) or
; PASSWORDFIRST (a password first, never looked at, then the user name). The name
; a board sends is taken at its word, with no password, so list only boards you
; trust; its callers play as "name@TAG", never as a host account or another
; board's player. Every other address is refused.
; RLOGINALLOW 192.0.2.10 ABC

; The web terminal and the scoreboard, over HTTP: http://127.0.0.1:8080/ is a page
; that plays the game in the browser (the same accounts as telnet), /scores shows
; the rankings and the news to anyone. For players elsewhere keep this on 127.0.0.1
; and put a web server that does TLS in front (docs/hosting.md shows nginx).
WEBADDRESS 127.0.0.1
WEBPORT 8080

; A proxy in front (such as nginx on this machine) whose X-Forwarded-For header
; names the caller's own address, for the limits, the penalties and the log. The
; header is ignored from every other address. One line each.
; TRUSTPROXY 127.0.0.1

; Only the host's own page may open the terminal: http:// with the address and port
; the browser used. Another origin, one line each, lets in the page under a name or
; behind a proxy, exactly as the browser's address bar shows it without the path.
; WEBORIGIN https://game.example.org

; ---------------------------------------------------------------------------
; Limits
; ---------------------------------------------------------------------------

; Minutes a caller may play per call; handed to the door in the drop file (the
; door's own MAXTIME in GAME.CTL can only shorten it). 1..1440.
CALLMINUTES 60

; Connections at once from one address that have not reached the game yet (a
; browser's page fetches have 8 more places beside them). 1..64.
MAXPERADDRESS 4

; Logins at once that have not reached the game yet, from all addresses together
; (page fetches do not count). When all are taken, a newcomer takes the place of
; a silent one, from the address that holds the most. 1..256; each takes a few
; open files, and the host refuses a number it cannot serve.
MAXLOGINS 16

; Seconds a caller has to log in before the host hangs up. 10..3600.
LOGINSECONDS 120

; The penalty box: every wrong password and every login cut off adds this many
; seconds to the address's penalty, up to PENALTYMAXSECONDS; while it lasts, new
; connections from the address are refused at once. 0 turns penalties off.
PENALTYSECONDS 5
PENALTYMAXSECONDS 600

; Addresses never penalised (your own, a linking board's), one line each.
; PENALTYEXEMPT 192.0.2.10

; Whether callers may make accounts with "new" (ON or OFF), and how many one
; address may make in an hour (0: no limit).
REGISTER ON
REGISTERPERHOUR 3

; Seconds a write to a caller may take; a caller who takes nothing for this long
; has gone, and his call ends. 1..300.
WRITESECONDS 30

; Seconds a door may take to end after its caller has gone or its call was ended;
; then it is killed and its node cleared. 1..300.
DOORGRACESECONDS 15

; ---------------------------------------------------------------------------
; The daily run
; ---------------------------------------------------------------------------

; The time of day (local time, HH:MM) at which the host runs the game's daily
; maintenance itself: "vantrel /M /ONCE" in the game directory (in each galaxy's,
; with GAME lines), with what it says in the host's log. If the host was not
; running then, it runs the day when it next starts that date. /ONCE refuses a
; second run on one date, so a cron line or timer left beside it does no harm. OFF
; (the default) leaves the daily run to cron or the vantrel-daily.timer unit (see
; the sysop guide).
; MAINTENANCE 04:15
MAINTENANCE OFF

; ---------------------------------------------------------------------------
; Files (in the game directory unless a full path is given). ACCOUNTS, SSHKEY
; and LOGFILE are opened when the host starts; a change needs a restart.
; ---------------------------------------------------------------------------

; The accounts: names and argon2id password hashes, readable by the host only.
ACCOUNTS HOSTUSER.DAT

; The SSH host key (ed25519, mode 0600). Keep it: clients remember it.
SSHKEY SSHHOST.KEY

; The log, one line per connection, login, refusal and node start and end. The
; same lines go to standard error. "-" writes standard error only.
LOGFILE HOST.LOG

; Folder for the nodes' drop files: HOSTNODE/NODE1/DOOR32.SYS and so on.
NODEFOLDER HOSTNODE

; The door program. Without this key: vantrel beside vantrel-host.
; DOOR /usr/local/games/vantrel/vantrel

; The board name written into the drop file.
BOARDNAME Vantrel Host
