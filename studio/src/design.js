// What the person draws, made into the plot turnel turns: handles through
// `t3m smooth`, an outer line through `t3m vessel`, both run as the
// commands run, so that the page's points are the commands' points.
import { PlotDoc } from './plot_doc.js';

// A wall and a floor within the bounds t3m vessel takes, whole millimetres.
export const WALL_RANGE = [1, 100];
export const FLOOR_RANGE = [1, 1000];
export const DEFAULT_FLOOR = 3;
// The density a mass is worked out at unless the person picks another,
// g/cm³: PLA, the usual printing plastic.
export const DEFAULT_DENSITY = 1.24;

// A corner is marked by a third value "c" (spaces around it allowed, as
// around a number): the line without it is the handle's point.
const CORNER = /,[ \t\v\f]*[cC][ \t\v\f]*(\r?)$/;

// The handles' rows with their corner marks taken off, so that turnel's own
// reader reads their points, as one text and row by row, and the rows that
// carried one.
export function handleRows(doc, count) {
  const corners = new Set();
  const rows = [];
  const shown = Math.min(count, doc.lineCount);
  for (let row = 0; row < shown; ++row) {
    const text = doc.rowText(row);
    if ((text.match(/,/g) || []).length === 2 && CORNER.test(text)) {
      corners.add(row);
      rows.push(text.replace(CORNER, '$1'));
    } else {
      rows.push(text);
    }
  }
  return { text: rows.map((row) => `${row}\n`).join(''), rows, corners };
}

// The text of a handle, its corner mark kept.
export function handleText(r, y, corner) {
  return corner ? `${r},${y},c` : `${r},${y}`;
}

// Runs the commands the design needs and gives the plot turnel turns:
// { plot, outline, message, step }. plot: the bytes, or null where a command
// refused, with what it printed in message and which in step ('smooth' or
// 'vessel'); outline: the smoothed outer line, for handles.
export function makePlot(tool, design) {
  const name = design.name || 'plot';
  let outer = design.doc.bytes;
  let outline = null;
  if (design.kind === 'handles') {
    const smoothed = tool.run(outer, `${name}-handles.txt`, 'smooth', `${name}-outer.txt`);
    if (smoothed.bytes === null) return { plot: null, outline, message: smoothed.text, step: 'smooth' };
    outer = smoothed.bytes;
    outline = smoothed.bytes;
  }
  if (design.wall === null) return { plot: outer, outline, message: '', step: null };
  const inputName = design.kind === 'handles' ? `${name}-outer.txt` : `${name}.txt`;
  const vessel = tool.run(outer, inputName, 'vessel', `${name}-vessel.txt`,
    [`/w:${design.wall}`, `/f:${design.floor}`]);
  if (vessel.bytes === null) return { plot: null, outline, message: vessel.text, step: 'vessel' };
  return { plot: vessel.bytes, outline, message: '', step: null };
}

// The design's rows scaled by factor about the first point, the centre of
// the foot: whole numbers again, corner marks kept. points: the design's
// points as read, one per row.
export function scaledDoc(points, corners, factor) {
  if (points.length === 0) return null;
  const foot = points[0];
  const rows = points.map((p) => handleText(Math.round(p.r * factor),
    foot.y + Math.round((p.y - foot.y) * factor), corners.has(p.line)));
  return PlotDoc.fromText(rows.map((row) => `${row}\n`).join(''));
}

// The factor at which holds(factor) gives target ml, within 1 % where the
// grid allows: { factor, ml, within }, or null where nothing scaled holds
// anything. A capacity grows as the cube of the size, so each try aims
// there; the grid's whole numbers make it jump, so the nearest found is
// kept and, short of 1 %, the factors around it are tried. holds gives ml,
// or null where the scaled design is refused; start is what it holds now.
export function fitCapacity(target, holds, start) {
  let best = null;
  const within = () => best !== null && Math.abs(best.ml - target) <= target * 0.01;
  const consider = (factor) => {
    const ml = holds(factor);
    if (ml !== null && ml > 0 && (best === null || Math.abs(ml - target) < Math.abs(best.ml - target))) {
      best = { factor, ml };
    }
    return ml;
  };
  let factor = 1;
  let ml = start;
  for (let step = 0; step < 12 && ml > 0 && !within(); ++step) {
    factor *= Math.cbrt(target / ml);
    ml = consider(factor) ?? 0;
  }
  for (let k = 1; k <= 20 && best !== null && !within(); ++k) {
    const around = best.factor;
    consider(around * (1 + 0.002 * k));
    consider(around * (1 - 0.002 * k));
  }
  return best && { ...best, within: within() };
}

// The sizes a person checks before printing, in millimetres, from the
// points turnel turns: the height, and the diameters across the foot (the
// widest at the lowest height), the rim (the widest at the highest) and
// the widest of all.
export function dimensions(points) {
  if (points.length === 0) return null;
  let low = Infinity, high = -Infinity, widest = 0;
  for (const p of points) {
    low = Math.min(low, p.y);
    high = Math.max(high, p.y);
    widest = Math.max(widest, p.r);
  }
  const across = (y) => 2 * Math.max(...points.filter((p) => p.y === y).map((p) => p.r));
  return { height: high - low, foot: across(low), rim: across(high), widest: 2 * widest };
}

// The handles of a link's h=: handles separated by spaces, one a line.
export function handlesFromLink(bytes) {
  const text = new TextDecoder().decode(bytes);
  const handles = text.split(/ +/).filter((part) => part !== '');
  return PlotDoc.fromText(handles.map((handle) => `${handle}\n`).join(''));
}

// The handles for a link: each row as written, its spaces left out, since
// a space parts the handles.
export function handlesForLink(doc) {
  const rows = [];
  for (let row = 0; row < Math.min(doc.lineCount, doc.shownRows); ++row) {
    const text = doc.rowText(row).replace(/\s/g, '');
    if (text !== '') rows.push(text);
  }
  return new TextEncoder().encode(rows.join(' '));
}
