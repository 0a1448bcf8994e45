; HOST.CTL - settings of vantrel-host, the game's own server for callers without a
; BBS. It is read from the game directory when the host starts and again when it
; gets SIGHUP (kill -HUP <pid>); a bad line then keeps the settings it had.
;
; One setting per line: a key, a blank, a value. A line is a comment when its first
; or second character is a semicolon. A key left out keeps the value shown here.
; Addresses are numeric (127.0.0.1, 0.0.0.0 for every IPv4 address, :: for every
; IPv6 address). A port of 0 switches that way in off.
;
; The game itself must be told that the host writes DOOR32.SYS: GAME.CTL needs
; the line BBSTYPE DOOR32 (make host adds it to game/GAME.CTL). MAXNODES there
; says how many callers may play at once.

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

; The only addresses whose rlogin callers are let in, one line each. The name a
; linking board sends is taken at its word, with no password, so list only boards
; you trust. Every other address is refused.
; RLOGINALLOW 192.0.2.10

; The web terminal and the scoreboard, over HTTP: http://127.0.0.1:8080/ is a page
; that plays the game in the browser (the same accounts as telnet), /scores shows
; the rankings and the news to anyone. For players elsewhere keep this on 127.0.0.1
; and put a web server that does TLS in front (docs/hosting.md shows nginx).
WEBADDRESS 127.0.0.1
WEBPORT 8080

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

; Callers at once from one address, whether logging in or playing (a browser's
; page fetches beside its terminal do not count). 1..64.
MAXPERADDRESS 4

; Connections at once that have not reached the game yet, from all addresses
; together. 1..256.
MAXLOGINS 16

; Seconds a caller has to log in before the host hangs up. 10..3600.
LOGINSECONDS 120

; ---------------------------------------------------------------------------
; The daily run
; ---------------------------------------------------------------------------

; The time of day (local time, HH:MM) at which the host runs the game's daily
; maintenance itself: "vantrel /M /ONCE" in the game directory, with what it says
; in the host's log. If the host was not running then, it runs the day when it
; next starts that date. /ONCE refuses a second run on one date, so a cron line or
; timer left beside it does no harm. OFF (the default) leaves the daily run to cron
; or the vantrel-daily.timer unit (see the sysop guide).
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
