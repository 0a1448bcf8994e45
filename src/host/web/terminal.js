// The web terminal: an 80 x 25 PC screen in xterm.js, joined to the game by a
// WebSocket at "play" beside this page. Bytes from the host are UTF-8; keys go back
// as the terminal makes them (Backspace as DEL, arrows as ANSI sequences).
"use strict";

(() => {
  const pcColours = {
    black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
    blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
    brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55", brightYellow: "#ffff55",
    brightBlue: "#5555ff", brightMagenta: "#ff55ff", brightCyan: "#55ffff", brightWhite: "#ffffff",
  };
  const fontFamily = "\"Vantrel PC\", \"DejaVu Sans Mono\", monospace";
  const status = document.getElementById("status");

  function say(text) {
    status.textContent = text;
  }

  function playUrl() {
    const url = new URL("play", window.location.href);
    url.protocol = window.location.protocol === "https:" ? "wss:" : "ws:";
    url.search = "";
    url.hash = "";
    return url.href;
  }

  function start() {
    const terminal = new Terminal({
      cols: 80,
      rows: 25,
      scrollback: 0,
      fontFamily,
      fontSize: 18,
      fontWeightBold: "normal",
      drawBoldTextInBrightColors: true,
      cursorBlink: true,
      theme: Object.assign({ background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa" }, pcColours),
    });
    terminal.open(document.getElementById("terminal"));
    // What the screen shows can be read back from here (the browser tests do).
    window.vantrelTerminal = terminal;

    say("Calling the game\u2026");
    const socket = new WebSocket(playUrl());
    socket.binaryType = "arraybuffer";
    socket.addEventListener("open", () => {
      say("Connected.");
      terminal.focus();
    });
    socket.addEventListener("message", (event) => {
      terminal.write(typeof event.data === "string" ? event.data : new Uint8Array(event.data));
    });
    socket.addEventListener("close", () => {
      say("The call has ended. Reload the page to call again.");
      terminal.options.cursorBlink = false;
    });
    terminal.onData((keys) => {
      if (socket.readyState === WebSocket.OPEN) socket.send(keys);
    });
    terminal.onBinary((keys) => {
      if (socket.readyState !== WebSocket.OPEN) return;
      const bytes = Uint8Array.from(keys, (c) => c.charCodeAt(0) & 0xff);
      socket.send(bytes);
    });
  }

  // The screen is measured when it opens, so the font has to be there first.
  document.fonts.load("18px \"Vantrel PC\"").then(start, start);
})();
