// The player's own map beside the terminal, drawn as SVG from what the host sends him:
// the sectors he has been in, the warps out of them, the ports as he last saw them,
// his planets, where he is and the course he plotted. Places once given stay, so the
// map only grows around what he knows; the view follows his ship.
"use strict";

(() => {
  const svgNs = "http://www.w3.org/2000/svg";
  const spacing = 60;
  // The view shows all he has seen while that fits, else this much around his ship.
  const widest = 900;
  const margin = 50;

  function element(name, attributes, parent) {
    const e = document.createElementNS(svgNs, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
    if (parent) parent.appendChild(e);
    return e;
  }

  // A spring layout: warps pull, every pair pushes apart. Sectors already placed move
  // little, so an update does not throw the map about.
  function settle(places, sectors, fresh) {
    const ids = Object.keys(places);
    const links = [];
    for (const s of sectors)
      for (const w of s.warps) if (places[w]) links.push([String(s.n), String(w)]);
    const rounds = Math.max(15, Math.min(150, Math.floor(40000 / Math.max(1, ids.length))));
    for (let round = 0; round < rounds; round++) {
      const force = {};
      for (const id of ids) force[id] = [0, 0];
      for (let i = 0; i < ids.length; i++) {
        const a = places[ids[i]];
        for (let j = i + 1; j < ids.length; j++) {
          const b = places[ids[j]];
          const dx = a[0] - b[0], dy = a[1] - b[1];
          const d2 = Math.max(dx * dx + dy * dy, 1);
          if (d2 > 16 * spacing * spacing) continue;
          const push = spacing * spacing / d2;
          force[ids[i]][0] += dx * push; force[ids[i]][1] += dy * push;
          force[ids[j]][0] -= dx * push; force[ids[j]][1] -= dy * push;
        }
      }
      for (const [from, to] of links) {
        const a = places[from], b = places[to];
        const dx = b[0] - a[0], dy = b[1] - a[1];
        const d = Math.max(Math.hypot(dx, dy), 1);
        const pull = (d - spacing) / d * 0.5;
        force[from][0] += dx * pull; force[from][1] += dy * pull;
        force[to][0] -= dx * pull; force[to][1] -= dy * pull;
      }
      const step = 0.2 * (1 - round / rounds);
      for (const id of ids) {
        const weight = fresh.has(id) ? 1 : 0.15;
        const [fx, fy] = force[id];
        const f = Math.hypot(fx, fy);
        const limit = Math.min(f, spacing) * step * weight;
        if (f > 0) { places[id][0] += fx / f * limit; places[id][1] += fy / f * limit; }
      }
    }
  }

  class VantrelMap {
    constructor(panel, drawing, course) {
      this.panel = panel;
      this.drawing = drawing;
      this.course = course;
      this.clear();
    }

    clear() {
      this.places = {};
      this.drawing.textContent = "";
      this.course.textContent = "";
      this.last = null;
    }

    show(text) {
      let data;
      try { data = JSON.parse(text); } catch (e) { return; }
      if (!data || !Array.isArray(data.sectors)) return;
      this.last = data;
      this.place(data);
      this.draw(data);
    }

    // New sectors start beside a placed neighbour, or beside where he is.
    place(data) {
      const fresh = new Set();
      const known = new Map(data.sectors.map((s) => [String(s.n), s]));
      for (const id of Object.keys(this.places)) if (!known.has(id)) delete this.places[id];
      let seed = 1;
      const near = (id) => {
        const s = known.get(id);
        for (const w of s.warps) if (this.places[w]) return this.places[w];
        for (const [other, t] of known)
          if (this.places[other] && t.warps.includes(s.n)) return this.places[other];
        return this.places[data.sector] || [0, 0];
      };
      for (const id of known.keys()) {
        if (this.places[id]) continue;
        const at = near(id);
        const angle = seed++ * 2.399;
        this.places[id] = [at[0] + Math.cos(angle) * spacing, at[1] + Math.sin(angle) * spacing];
        fresh.add(id);
      }
      if (fresh.size > 0) settle(this.places, data.sectors, fresh);
    }

    draw(data) {
      const here = this.places[data.sector] || [0, 0];
      const points = Object.values(this.places);
      const xs = points.map((p) => p[0]), ys = points.map((p) => p[1]);
      const low = [Math.min(...xs, here[0]), Math.min(...ys, here[1])];
      const size = Math.max(Math.max(...xs, here[0]) - low[0], Math.max(...ys, here[1]) - low[1], 200) + 2 * margin;
      const box = size <= widest
        ? [low[0] - margin, low[1] - margin, size, size]
        : [here[0] - widest / 2, here[1] - widest / 2, widest, widest];
      const svg = element("svg", {
        viewBox: box.join(" "),
        role: "img", "aria-label": "Map of the sectors you have seen",
      });
      const defs = element("defs", {}, svg);
      const arrow = element("marker", { id: "arrow", viewBox: "0 0 10 10", refX: "19", refY: "5",
                                         markerWidth: "7", markerHeight: "7", orient: "auto" }, defs);
      element("path", { d: "M0,0 L10,5 L0,10 z", fill: "#00aaaa" }, arrow);
      const onCourse = new Set((data.course || []).map(String));
      const lines = element("g", { class: "warps" }, svg);
      const sectors = new Map(data.sectors.map((s) => [s.n, s]));
      for (const s of data.sectors) {
        const a = this.places[s.n];
        for (const w of s.warps) {
          const back = sectors.has(w) && sectors.get(w).warps.includes(s.n);
          if (back && w < s.n) continue;
          const course = onCourse.has(String(s.n)) && onCourse.has(String(w));
          const attributes = { "data-from": s.n, "data-to": w, class: course ? "course" : "" };
          if (this.places[w]) {
            const b = this.places[w];
            Object.assign(attributes, { x1: a[0], y1: a[1], x2: b[0], y2: b[1] });
            if (!back) attributes["marker-end"] = "url(#arrow)";
            element("line", attributes, lines);
          } else {
            // A warp to a sector he has not been in: a stub with its number.
            const angle = (w * 2.399) % (2 * Math.PI);
            const x = a[0] + Math.cos(angle) * spacing * 0.55, y = a[1] + Math.sin(angle) * spacing * 0.55;
            Object.assign(attributes, { x1: a[0], y1: a[1], x2: x, y2: y });
            attributes.class += " unexplored";
            element("line", attributes, lines);
            element("text", { x, y, class: "stub" }, lines).textContent = w;
          }
        }
      }
      const nodes = element("g", { class: "sectors" }, svg);
      for (const s of data.sectors) {
        const [x, y] = this.places[s.n];
        const kinds = ["sector"];
        if (s.n === data.sector) kinds.push("here");
        if (s.port) kinds.push("port");
        if (s.planet) kinds.push("planet");
        if (onCourse.has(String(s.n))) kinds.push("course");
        const g = element("g", { class: kinds.join(" "), "data-sector": s.n }, nodes);
        element("circle", { cx: x, cy: y, r: 11 }, g);
        element("text", { x, y: y + 4 }, g).textContent = s.n;
        const notes = [];
        if (s.port) notes.push(s.port.name + " S:" + (s.port.sells.join("/") || "-") + " B:" + (s.port.buys.join("/") || "-"));
        if (s.planet) notes.push("\u25cf " + s.planet);
        notes.forEach((note, i) => {
          element("text", { x, y: y + 24 + i * 11, class: "note" }, g).textContent = note;
        });
      }
      this.drawing.replaceChildren(svg);
      this.course.textContent = data.course && data.course.length > 1
        ? "Course: " + data.course.join(" - ") : "";
    }
  }

  window.VantrelMap = VantrelMap;
})();
