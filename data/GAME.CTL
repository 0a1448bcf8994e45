; GAME.CTL - settings of Vantrel II and of its door kit.
;
; One setting per line: a key, a blank, a value. Keys and values are read in
; upper case (except ORIGIN, MSGPATH and MONEYPASSWORD, which keep their case).
; A line is a comment when its first or second character is a semicolon.
; Only the first word after a key counts as its value (ORIGIN takes the rest
; of the line). When a key appears twice, the later line wins. Numbers that
; are not numbers read as 0, without a warning.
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

; Password of the Get Money command at SOL (typed case does not matter).
; Change it, or delete the line to turn Get Money off altogether.
MONEYPASSWORD MOONDEW

; ---------------------------------------------------------------------------
; Door kit settings
; ---------------------------------------------------------------------------

; Drop file the BBS writes for the caller. A BBS start needs this key: without
; it no caller data is read and only local play (/L or /S) works.
;   PCB12    PCBOARD.SYS, old layout     PCB14   PCBoard.Sys, new layout
;   WWIV     CHAIN.TXT                    QUICK   DORINFO<n>.DEF (also RBBS)
;   PHOENIX  INFO.BBS                     WILDCAT CALLINFO.BBS
;   EDIT     port, speed and minutes given on the command line
; BBSTYPE QUICK

; Serial port of the caller (1 = the first serial port). FORCECOM is the same.
; COMPORT 1

; Use the kit's own port driver instead of the system's serial driver.
; INTERNAL

; Sysop's name, used by the fast logon (/S). One word each.
; SYSOPFIRST ARLEN
; SYSOPLAST TOSK

; Name of the board: a single word.
; BBSNAME Hollowmere

; Longest visit in minutes; a caller with less time left keeps his own limit.
; MAXTIME 999

; Status line on the sysop's screen: ON or OFF.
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

; Recognised for older control files; changes nothing.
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
