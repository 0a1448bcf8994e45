; GAME.CTL - settings of Vantrel II and of its door kit.
;
; One setting per line: a key, blanks or tabs, a value. Keys and values are
; read in upper case (except ORIGIN, MSGPATH, MONEYPASSWORD, COMDEVICE,
; LEAGUE, LEAGUEAREA and LEAGUEKEY, which keep their case). A line is a
; comment when its first or second character is a semicolon. Only the first
; word after a key counts as its value (ORIGIN and LEAGUE take the rest of
; the line). When a key appears twice, the
; later line wins. A door key given something that is not a number (MAXTIME
; thirty) keeps its default; the line is reported on the console, on standard
; error and in VANTREL.LOG. An unknown BBSTYPE, STATUS or UTF8 value, or a
; MAXNODES outside 0..8, stops the door with "Invalid Parameter".
;
; As shipped, this file suits a local game started with "vantrel /L".

; ---------------------------------------------------------------------------
; Game settings
; ---------------------------------------------------------------------------

; Highest node number in use (0..8). Other nodes learn of moved ships and
; changed sectors only up to this node; 0 switches that signalling off.
MAXNODES 8

; What a new ship starts with; the six computer races start with the same.
; (The probe key is spelt STARTPROPES.)
STARTENERGY 1500
STARTPROPES 10
STARTMONEY 125000

; Prices at SOL: a probe, a photon torpedo, a drone.
COSTOFPROBE 250
COSTOFPHOTON 750
COSTOFDRONE 25000

; Folder of the message area. "\" or "/" both work; a relative folder lies
; inside the game folder. Without this key: the folder message/ beside the
; data files.
; MSGPATH /var/spool/vantrel/message

; Store messages as FidoNet *.MSG files (for mail tossers) instead of the
; game's own index and body files. No value is needed.
; FIDOFORMAT

; Origin line of FidoNet messages: the rest of the line, case kept.
; ORIGIN The Quiet Moon BBS (1:234/56)

; Flush every change of several records to the disk before going on (fdatasync), so a
; power cut loses nothing already done. A killed door loses nothing even without it; with
; it every deal costs a few disk writes. ON or OFF (the default).
; SYNC ON

; Seconds a door or the admin tool waits for a record that another process holds (a node
; stopped with Ctrl-Z, say) before it gives up with "The game's files are busy", and the
; same for the daily run. 0 gives up at once.
LOCKWAIT 5
MAINTWAIT 300

; Password of the Get Money command at SOL (typed case does not matter).
; Change it, or delete the line to turn Get Money off altogether.
MONEYPASSWORD MOONDEW
;
; A league between boards (see league.md): each board runs its own game,
; and after every daily run it sends its score (its day, its best captains
; with their worth, its totals) as a message to a FidoNet echo area that
; the boards' mail tossers carry, and reads the scores the other boards
; sent. The computer menu's B command, the web scoreboard and
; "vantrel-admin league" show the table. A board that sends no score for 7
; days drops off it.
;
; Name of the league, the rest of the line (at most 40 characters; every
; board of the league spells it the same). Without it the board is in no
; league and the other three keys do nothing.
; LEAGUE Outer Rim
; This board's name in the table: one word of up to 12 characters, shown
; in upper case; every board of the league needs its own.
; LEAGUEBOARD MOON
; Folder of the *.MSG echo area the tosser carries for the league (a folder
; of its own, not MSGPATH; relative folders lie inside the game folder).
; LEAGUEAREA /var/spool/ftn/msg/vtleague
; The secret all boards of the league share: each score is signed with it
; (HMAC-SHA256), and a score whose signature does not match is dropped.
; LEAGUEKEY change-me-to-a-long-secret

; ---------------------------------------------------------------------------
; Door kit settings
; ---------------------------------------------------------------------------

; Drop file the BBS writes for the caller. A BBS start needs this key: without
; it no caller data is read and only local play (/L or /S) works.
;   DOOR32   DOOR32.SYS (most boards on Linux; may hand over a telnet socket)
;   DOORSYS  DOOR.SYS, 31 or 52 lines
;   QUICK    DORINFO<n>.DEF; RBBS is the same; n is the first command-line
;            parameter, which is also the node number
;   WWIV     CHAIN.TXT                    PHOENIX INFO.BBS
;   PCB12    PCBOARD.SYS, old layout      PCB14   PCBoard.Sys, new layout
;   WILDCAT  CALLINFO.BBS
;   EDIT     port, speed and minutes given on the command line
; The file is looked for in the game directory, or where /DROP:<path> says.
; BBSTYPE DOOR32

; Serial port of the caller (1 = the first serial port, /dev/ttyS0).
; FORCECOM is the same key.
; COMPORT 1

; The serial device itself, when it is not /dev/ttyS<port-1> (case kept).
; COMDEVICE /dev/ttyUSB0

; Leave the serial line at the speed the BBS set, instead of setting it to
; the caller's speed. A DOOR.SYS whose fifth line is Y says the same.
; KEEPSPEED

; Pick the serial speed the way the kit's own UART driver did (the nearest
; divisor of 115200) instead of the FOSSIL table (300 to 9600, else 19200).
; INTERNAL

; Sysop's name, used by the fast logon (/S). One word each.
; SYSOPFIRST ARLEN
; SYSOPLAST TOSK

; Name of the board: a single word.
; BBSNAME Hollowmere

; Longest visit in minutes; a caller with less time left keeps his own limit.
; The caller is warned two minutes before his time runs out.
; MAXTIME 999

; Minutes without a key before the call ends, as if the caller had hung up.
; The caller is warned a minute before. 0 or no key: no limit.
; IDLELIMIT 10

; What the caller's terminal is sent: OFF sends the PC character set (CP437),
; which BBS terminals expect; ON sends UTF-8 and reads UTF-8 keys (plain Linux
; terminals and SSH clients); AUTO asks an ANSI caller's terminal at the start
; and uses UTF-8 when it answers like a UTF-8 terminal. /UTF8 on the command
; line is the same as ON. Default: OFF.
; UTF8 AUTO

; Status line on the sysop's screen: ON or OFF. The time limit holds either way.
STATUS ON
; Its colours (foreground 0..15, background 0..7).
; STARFORE 0
; STATBACK 7

; Default text colours (foreground 0..15, background 0..7).
; FOREGROUND 7
; BACKGROUND 0

; Colour or monochrome sysop screen.
COLOR
; MONO

; Swap one colour for another everywhere: REMAPFORE <from 0..15> <to 0..15>,
; REMAPBACK <from 0..7> <to 0..7>. Example: light grey shown as yellow.
; REMAPFORE 7 14
; REMAPBACK 1 0

; Let the sysop hide digits on the local screen (ALT-F shows them as "*").
; FILTERALLOW

; For DORINFO<n>.DEF: the graphics number on line 10 counts one higher, for
; boards that write 1 for ANSI colour.
; COLOR1

; Use a 43/50-line sysop screen.
; 43LINE

; No bells on the sysop's screen.
; QUIET

; Spoken effects through a sound card; SBINT and SBADDR are accepted and
; have no effect.
; SOUNDBLASTER
; SBINT 7
; SBADDR 220
