// The web terminal: an 80 x 25 PC screen in xterm.js, joined to the game by a
// WebSocket at "play" beside this page. Binary messages from the host are the screen
// (UTF-8); text messages are the player's map. Keys go back as the terminal makes them
// (Backspace as DEL, arrows as ANSI sequences); the page's own keys send the same bytes.
"use strict";

(() => {
  const pcColours = {
    black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
    blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
    brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55", brightYellow: "#ffff55",
    brightBlue: "#5555ff", brightMagenta: "#ff55ff", brightCyan: "#55ffff", brightWhite: "#ffffff",
  };
  const fontFamily = "\"Vantrel PC\", \"DejaVu Sans Mono\", monospace";
  const macroKey = "\x0e";
  const nameKey = "vantrel.accountName";
  // The host's prompts for the account name, at login and when registering.
  const namePrompts = ["Name: ", "(1 to 25 characters): "];
  const $ = (id) => document.getElementById(id);
  const status = $("status");
  const say = (text) => { status.textContent = text; };

  function playUrl() {
    const url = new URL("play", window.location.href);
    url.protocol = window.location.protocol === "https:" ? "wss:" : "ws:";
    url.search = "";
    url.hash = "";
    // The galaxy the page was opened for (?game=<code>) goes on to the host.
    const game = new URLSearchParams(window.location.search).get("game");
    if (game) url.searchParams.set("game", game);
    return url.href;
  }

  function rememberedName() {
    try { return window.localStorage.getItem(nameKey) || ""; } catch (e) { return ""; }
  }

  function rememberName(name) {
    try { window.localStorage.setItem(nameKey, name); } catch (e) { /* private mode: nothing kept */ }
  }

  // Watches the login for the name typed at its prompts, and types a remembered one
  // there. Only these prompts are watched, so a password never is.
  class NameMemory {
    constructor() { this.tail = ""; this.typing = null; this.offered = false; this.done = false; }
    output(text) {
      if (this.done) return null;
      this.tail = (this.tail + text.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, "")).slice(-40);
      if (/Password: $|again: $|\(6 to 72 characters\): $/.test(this.tail)) { this.typing = null; return null; }
      if (!namePrompts.some((p) => this.tail.endsWith(p))) return null;
      this.typing = "";
      if (this.offered || this.tail.endsWith(namePrompts[1])) return null;
      this.offered = true;
      return rememberedName() || null;
    }
    keys(keys) {
      if (this.typing === null) return;
      for (const c of keys) {
        if (c === "\r") {
          const name = this.typing.trim();
          if (name && name.toUpperCase() !== "NEW") rememberName(name);
          this.typing = null;
          this.tail = "";
          return;
        }
        if (c === "\x7f" || c === "\b") this.typing = this.typing.slice(0, -1);
        else if (c >= " ") this.typing += c;
      }
    }
  }

  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 2000,
    scrollOnUserInput: true,
    // A cleared screen goes up into the scrollback, so nothing the game showed is lost.
    scrollOnEraseInDisplay: true,
    fontFamily,
    fontSize: 18,
    fontWeightBold: "normal",
    drawBoldTextInBrightColors: true,
    cursorBlink: true,
    theme: Object.assign({ background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa" }, pcColours),
  });
  // What the screen shows can be read back from here (the browser tests do).
  window.vantrelTerminal = terminal;
  const screen = $("screen");
  const coarse = window.matchMedia("(pointer: coarse)");
  const touchNow = () => coarse.matches || navigator.maxTouchPoints > 0;
  let touch = touchNow();
  let socket = null;
  let names = null;
  let scale = 1;

  // 80 x 25 at its own size, scaled down to fit the width and the height left beside
  // the page's keys; never scaled up.
  function fit() {
    const box = $("terminal");
    box.style.transform = "";
    const width = box.offsetWidth, height = box.offsetHeight;
    const keys = $("keys"), deck = $("deck");
    // On a phone held sideways the keys stand beside the screen (the page's style says so).
    const beside = !keys.hidden && window.getComputedStyle(deck).flexDirection === "row";
    const room = document.documentElement.clientWidth - 8 - (beside ? keys.offsetWidth + 8 : 0);
    const others = document.querySelector("main").offsetHeight - deck.offsetHeight +
                   (keys.hidden || beside ? 0 : keys.offsetHeight + 6);
    const tall = window.innerHeight - others - 8;
    scale = Math.min(1, room / width, Math.max(tall, height * 0.3) / height);
    box.style.transform = scale < 1 ? "scale(" + scale + ")" : "";
    screen.style.width = Math.ceil(width * scale) + "px";
    screen.style.height = Math.ceil(height * scale) + "px";
  }

  function send(keys) {
    if (!socket || socket.readyState !== WebSocket.OPEN) return;
    if (names) names.keys(keys);
    terminal.scrollToBottom();
    socket.send(keys);
  }

  // Keys browsers keep for themselves have stand-ins; Shift with the page keys scrolls back.
  terminal.attachCustomKeyEventHandler((e) => {
    if (e.type !== "keydown") return true;
    const key = e.key.length === 1 ? e.key.toUpperCase() : e.key;
    if (e.key === "F2" || (e.altKey && !e.ctrlKey && (key === "N" || e.code === "KeyN"))) {
      e.preventDefault();
      send(macroKey);
      return false;
    }
    if (e.shiftKey && !e.altKey && !e.ctrlKey) {
      const scroll = { PageUp: () => terminal.scrollPages(-1), PageDown: () => terminal.scrollPages(1),
                       Home: () => terminal.scrollToTop(), End: () => terminal.scrollToBottom() }[e.key];
      if (scroll) { e.preventDefault(); scroll(); return false; }
    }
    return true;
  });
  terminal.onData(send);
  terminal.onBinary((keys) => {
    if (!socket || socket.readyState !== WebSocket.OPEN) return;
    socket.send(Uint8Array.from(keys, (c) => c.charCodeAt(0) & 0xff));
  });

  // A finger drawn over the screen scrolls it a line per cell height.
  let touchY = null;
  screen.addEventListener("touchstart", (e) => { touchY = e.touches[0].clientY; }, { passive: true });
  screen.addEventListener("touchmove", (e) => {
    if (touchY === null) return;
    const cell = screen.offsetHeight / terminal.rows;
    const lines = Math.trunc((touchY - e.touches[0].clientY) / cell);
    if (lines !== 0) {
      terminal.scrollLines(lines);
      touchY -= lines * cell;
    }
    e.preventDefault();
  }, { passive: false });
  screen.addEventListener("touchend", () => { touchY = null; });

  for (const button of document.querySelectorAll("[data-send]")) {
    // The button must not take the focus: on a phone that would close or open the keyboard.
    button.addEventListener("pointerdown", (e) => e.preventDefault());
    button.addEventListener("click", () => send(button.dataset.send));
  }

  const map = new window.VantrelMap($("map"), $("map-drawing"), $("map-course"));
  $("map-button").addEventListener("click", () => {
    $("map").hidden = !$("map").hidden;
    $("map-button").setAttribute("aria-expanded", String(!$("map").hidden));
    fit();
  });

  function call() {
    $("call-again").hidden = true;
    terminal.reset();
    terminal.options.cursorBlink = true;
    names = new NameMemory();
    let opened = false;
    say("Calling the game\u2026");
    socket = new WebSocket(playUrl());
    socket.binaryType = "arraybuffer";
    const decoder = new TextDecoder();
    socket.addEventListener("open", () => {
      opened = true;
      say("Connected.");
      if (!touch) terminal.focus();
    });
    socket.addEventListener("message", (event) => {
      if (typeof event.data === "string") {
        map.show(event.data);
        $("map-button").hidden = false;
        return;
      }
      const bytes = new Uint8Array(event.data);
      terminal.write(bytes);
      const name = names.output(decoder.decode(bytes, { stream: true }));
      if (name) send(name);
    });
    socket.addEventListener("close", (event) => {
      // The host ends a call with a close of its own; without one the line went.
      if (!opened) say("The game cannot be reached just now.");
      else if (event.wasClean) say("The call has ended.");
      else say("The network connection was lost. Your ship stays where it was.");
      terminal.options.cursorBlink = false;
      $("call-again").hidden = false;
      $("map").hidden = true;
      $("map-button").hidden = true;
      map.clear();
    });
  }

  $("call-again").addEventListener("click", () => { call(); $("call-again").blur(); if (!touch) terminal.focus(); });

  // The key bar is for touch screens; the macro button beside the links for the others.
  function showKeys() {
    touch = touchNow();
    $("keys").hidden = !touch;
    $("macro-button").hidden = touch;
    fit();
  }

  function start() {
    terminal.open($("terminal"));
    showKeys();
    window.addEventListener("resize", fit);
    coarse.addEventListener("change", showKeys);
    call();
  }

  // The screen is measured when it opens, so the font has to be there first.
  document.fonts.load("18px \"Vantrel PC\"").then(start, start);
})();
