// The plot as the bytes of the file or link it came from, and the text the
// page shows of them. The bytes are cut into rows at each LF, as turnel cuts
// lines; a row keeps its own bytes (a CR before its LF, a byte order mark at
// the start, text in any encoding) until it is edited, and an edit gives new
// bytes to the rows it changes only.

const LF = 0x0a;
const CR = 0x0d;
const BOM = Uint8Array.of(0xef, 0xbb, 0xbf);
const EMPTY = new Uint8Array(0);
// A CR that ends no line would break the text area's rows: it is shown as
// this sign, and written back as a CR.
const LONE_CR_SIGN = '\u240d';
// turnel reads no further than its 201st line, where it refuses a plot: the
// rows past it are kept as they are, and neither shown nor decoded.
export const SHOWN_ROWS = 201;
// A line holds at most 20479 characters: a longer one is refused whole, and
// the text shows no more of it than one character past that.
export const SHOWN_ROW_BYTES = 20480;

const utf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
const shiftJis = new TextDecoder('shift_jis', { ignoreBOM: true });
const encoder = new TextEncoder();
let shiftJisTable = null;

export class PlotDoc {
  // bytes: a Uint8Array the document keeps and never changes. The rest is
  // what an edit already knows, so that a plot of megabytes is not cut and
  // decoded again on every keystroke.
  constructor(bytes, known = null) {
    this.bytes = bytes;
    this.bom = bytes.length >= 3 && BOM.every((b, i) => bytes[i] === b);
    if (known) {
      Object.assign(this, known);
      return;
    }
    [this.starts, this.ends, this.rowCount] = rowBounds(bytes);
    // Where each shown row that is too long is cut, as an offset in the bytes.
    this.cuts = new Map();
    for (let row = 0; row < this.shownRows; ++row) {
      if (this.ends[row] - this.starts[row] > SHOWN_ROW_BYTES) {
        let cut = this.starts[row] + SHOWN_ROW_BYTES;
        while ((bytes[cut] & 0xc0) === 0x80) cut -= 1;
        this.cuts.set(row, cut);
      }
    }
    const body = this.cuts.size === 0
      ? bytes.subarray(this.bom ? 3 : 0, this.ends[this.shownRows - 1]) : this.shownBytes();
    this.encoding = isUtf8(body) ? 'utf-8' : 'shift_jis';
    this.text = (this.encoding === 'utf-8' ? utf8 : shiftJis).decode(body)
      .replace(/\r\n/g, '\n').replace(/\r/g, LONE_CR_SIGN);
    this.textStarts = rowStarts(this.text, this.shownRows);
  }

  static fromText(text) {
    return new PlotDoc(encoder.encode(text));
  }

  // The shown rows' bytes, each cut where it is too long, joined by LF.
  shownBytes() {
    const parts = [];
    for (let row = 0; row < this.shownRows; ++row) {
      if (row > 0) parts.push(Uint8Array.of(LF));
      const start = row === 0 && this.bom ? 3 : this.starts[row];
      parts.push(this.bytes.subarray(start, this.cuts.get(row) ?? this.ends[row]));
    }
    return concat(parts);
  }

  // The rows the text shows: the first SHOWN_ROWS.
  get shownRows() {
    return Math.min(this.rowCount, SHOWN_ROWS);
  }

  // The lines past the shown rows, and their bytes.
  get hiddenLines() {
    return Math.max(0, this.lineCount - this.shownRows);
  }

  get hiddenBytes() {
    return this.shownRows < this.rowCount ? this.bytes.length - this.starts[this.shownRows] : 0;
  }

  // The first count lines alone, the rest dropped.
  keepLines(count) {
    return count >= this.rowCount ? this : new PlotDoc(this.bytes.subarray(0, this.starts[count]));
  }

  // Lines as turnel counts them: a final line end ends the last line, it
  // does not begin another.
  get lineCount() {
    const lastEmpty = this.bytes.length === 0 || this.bytes[this.bytes.length - 1] === LF;
    return lastEmpty ? this.rowCount - 1 : this.rowCount;
  }

  // The first count lines, each with its line end: all that turnel reads of
  // them, whatever follows.
  headBytes(count) {
    return count >= this.rowCount ? this.bytes : this.bytes.subarray(0, this.starts[count]);
  }

  rowHasCr(row) {
    return row < this.rowCount - 1 && this.ends[row] > this.starts[row] &&
      this.bytes[this.ends[row] - 1] === CR;
  }

  rowText(row) {
    const end = row === this.shownRows - 1 ? this.text.length : this.textStarts[row + 1] - 1;
    return this.text.slice(this.textStarts[row], end);
  }

  // The row a character of the text stands in.
  rowOfChar(at) {
    let low = 0;
    let high = this.shownRows - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.textStarts[middle] <= at) low = middle; else high = middle - 1;
    }
    return low;
  }

  // The document whose text is the given one: the rows the change touches
  // get new bytes, the others keep theirs.
  withText(text) {
    const old = this.text;
    if (text === old) return this;
    let prefix = 0;
    const shorter = Math.min(text.length, old.length);
    while (prefix < shorter && text.charCodeAt(prefix) === old.charCodeAt(prefix)) prefix += 1;
    let suffix = 0;
    while (suffix < shorter - prefix &&
      text.charCodeAt(text.length - 1 - suffix) === old.charCodeAt(old.length - 1 - suffix)) {
      suffix += 1;
    }
    const first = this.rowOfChar(prefix);
    const last = this.rowOfChar(old.length - suffix);
    const oldEnd = last === this.shownRows - 1 ? old.length : this.textStarts[last + 1] - 1;
    const changed = text.slice(this.textStarts[first], oldEnd + text.length - old.length);
    return this.replaceRows(first, last, changed.split('\n'), text);
  }

  // Rows first..last replaced by rows of the given texts; with last below
  // first, the rows go in before row first (first may be rowCount: after
  // the last row). A row whose text is unchanged keeps its bytes.
  // fullText: the whole new text, where the caller has it already.
  replaceRows(first, last, texts, fullText = null) {
    const count = this.rowCount;
    const removed = last - first + 1;
    const newCount = count - removed + texts.length;
    const crlf = this.rowCount > 1 && this.rowHasCr(0);
    let exact = true;
    const rows = texts.map((text, j) => {
      const old = first + j <= last ? first + j : -1;
      if (old >= 0 && this.rowText(old) === text) {
        return this.bytes.subarray(this.starts[old], this.ends[old]);
      }
      const index = first + j;
      const body = encodeText(text, this.encoding);
      exact &&= decodeText(body, this.encoding) === text;
      const bom = index === 0 && this.bom ? BOM : EMPTY;
      // The part of a long row the text does not show stays after it.
      if (old >= 0 && this.cuts.has(old)) {
        return concat([bom, body, this.bytes.subarray(this.cuts.get(old), this.ends[old])]);
      }
      const cr = index < newCount - 1 && (old >= 0 && old < count - 1 ? this.rowHasCr(old) : crlf);
      return concat([bom, body, cr ? Uint8Array.of(CR) : EMPTY]);
    });
    let before;
    let after;
    if (removed > 0) {
      before = this.bytes.subarray(0, this.starts[first]);
      after = this.bytes.subarray(this.ends[last]);
    } else if (first < count) {
      before = this.bytes.subarray(0, this.starts[first]);
      after = concat([Uint8Array.of(LF), this.bytes.subarray(this.starts[first])]);
    } else {
      before = concat([this.bytes, Uint8Array.of(LF)]);
      after = EMPTY;
    }
    const bytes = concat([before, joinRows(rows), after]);
    // Rows moving into or out of the shown ones are decoded afresh.
    const sameWindow = newCount === count || newCount <= SHOWN_ROWS && count <= SHOWN_ROWS;
    if (!exact || fullText === null || !sameWindow || this.cuts.size > 0) return new PlotDoc(bytes);
    return new PlotDoc(bytes, this.shifted(first, last, rows, fullText, bytes));
  }

  // The row bounds of an edited document, moved on from this one's rather
  // than found again in megabytes of bytes and text.
  shifted(first, last, rows, text, bytes) {
    const tail = last + 1;
    const rowCount = this.rowCount - (tail - first) + rows.length;
    const kept = Math.min(rowCount, SHOWN_ROWS + 1);
    const starts = new Int32Array(kept);
    const ends = new Int32Array(kept);
    const textStarts = new Int32Array(Math.min(rowCount, SHOWN_ROWS));
    starts.set(this.starts.subarray(0, first));
    ends.set(this.ends.subarray(0, first));
    textStarts.set(this.textStarts.subarray(0, first));
    let at = this.starts[first];
    let textAt = this.textStarts[first];
    rows.forEach((row, j) => {
      starts[first + j] = at;
      ends[first + j] = at + row.length;
      textStarts[first + j] = textAt;
      at += row.length + 1;
      textAt = text.indexOf('\n', textAt) + 1;
    });
    const shift = bytes.length - this.bytes.length;
    const textShift = text.length - this.text.length;
    for (let old = tail, row = first + rows.length; row < kept; ++old, ++row) {
      starts[row] = this.starts[old] + shift;
      ends[row] = this.ends[old] + shift;
      if (row < textStarts.length) textStarts[row] = this.textStarts[old] + textShift;
    }
    return { starts, ends, rowCount, textStarts, text, encoding: this.encoding, cuts: new Map() };
  }

  // The document without rows first..last, line ends included.
  removeRows(first, last) {
    if (last < this.rowCount - 1) {
      return new PlotDoc(concat([this.bytes.subarray(0, this.starts[first]),
        this.bytes.subarray(this.starts[last + 1])]));
    }
    if (first === 0) return new PlotDoc(EMPTY);
    return new PlotDoc(this.bytes.subarray(0, this.ends[first - 1] - (this.rowHasCr(first - 1) ? 1 : 0)));
  }

  // Without the byte order mark, which turnel reads as part of line 0.
  withoutBom() {
    return this.bom ? new PlotDoc(this.bytes.subarray(3)) : this;
  }
}

// The bounds of the rows up to the first one past the shown ones, and the
// number of rows.
function rowBounds(bytes) {
  let count = 1;
  for (let i = 0; i < bytes.length; ++i) if (bytes[i] === LF) count += 1;
  const kept = Math.min(count, SHOWN_ROWS + 1);
  const starts = new Int32Array(kept);
  const ends = new Int32Array(kept);
  let row = 0;
  for (let i = 0; i < bytes.length && row < kept; ++i) {
    if (bytes[i] === LF) {
      ends[row] = i;
      row += 1;
      if (row < kept) starts[row] = i + 1;
    }
  }
  if (row < kept) ends[row] = bytes.length;
  return [starts, ends, count];
}

function rowStarts(text, count) {
  const starts = new Int32Array(count);
  let row = 1;
  for (let i = 0; i < text.length && row < count; ++i) {
    if (text.charCodeAt(i) === 10) starts[row++] = i + 1;
  }
  return starts;
}

function isUtf8(bytes) {
  try {
    utf8.decode(bytes);
    return true;
  } catch (e) {
    return false;
  }
}

function joinRows(rows) {
  const parts = [];
  rows.forEach((row, i) => {
    if (i > 0) parts.push(Uint8Array.of(LF));
    parts.push(row);
  });
  return concat(parts);
}

export function concat(parts) {
  const out = new Uint8Array(parts.reduce((sum, p) => sum + p.length, 0));
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

function decodeText(bytes, encoding) {
  const text = encoding === 'utf-8' ? new TextDecoder().decode(bytes) : shiftJis.decode(bytes);
  return text.replace(/\r/g, LONE_CR_SIGN);
}

// A row's text as bytes of the file's own encoding, the lone-CR sign back as
// a CR.
function encodeText(text, encoding) {
  text = text.split(LONE_CR_SIGN).join('\r');
  if (encoding === 'utf-8' || !/[^\x00-\x7f]/.test(text)) return encoder.encode(text);
  return encodeShiftJis(text);
}

// The browser has no code page 932 encoder: its table is read back from the
// decoder, once. A character the code page cannot hold becomes "?".
function encodeShiftJis(text) {
  if (shiftJisTable === null) {
    shiftJisTable = new Map();
    for (let lead = 0x81; lead <= 0xfc; ++lead) {
      if (lead > 0x9f && lead < 0xe0) continue;
      for (let trail = 0x40; trail <= 0xfc; ++trail) {
        const char = shiftJis.decode(Uint8Array.of(lead, trail));
        if (char.length === 1 && char !== '\ufffd' && !shiftJisTable.has(char)) {
          shiftJisTable.set(char, [lead, trail]);
        }
      }
    }
    for (let single = 0xa1; single <= 0xdf; ++single) {
      shiftJisTable.set(shiftJis.decode(Uint8Array.of(single)), [single]);
    }
  }
  const out = [];
  for (const char of text) {
    const code = char.codePointAt(0);
    if (code < 0x80) out.push(code);
    else out.push(...(shiftJisTable.get(char) ?? [0x3f]));
  }
  return Uint8Array.from(out);
}

// The address query that opens these bytes at this accuracy: every byte
// that is not a plain character is written as %XX, so that any file goes
// into a link and comes back the same. Commas stay as they are, so that the
// link stays readable.
export function shareQuery(bytes, accuracy) {
  const parts = [];
  for (let at = 0; at < bytes.length; at += 65536) {
    parts.push(Array.from(bytes.subarray(at, at + 65536), (byte) => QUERY_BYTE[byte]).join(''));
  }
  return `?a=${accuracy}&plot=${parts.join('')}`;
}

const QUERY_BYTE = Array.from({ length: 256 }, (_, byte) => {
  const c = String.fromCharCode(byte);
  return /[A-Za-z0-9\-_.!~*'(),]/.test(c) ? c : `%${byte.toString(16).toUpperCase().padStart(2, '0')}`;
});

// The bytes of a query's value as a form encodes them: "+" a space, %XX a
// byte, every other character its UTF-8 bytes.
export function queryBytes(value) {
  const out = [];
  for (let i = 0; i < value.length; ++i) {
    const c = value[i];
    if (c === '+') {
      out.push(0x20);
    } else if (c === '%' && /^[0-9a-fA-F]{2}$/.test(value.substr(i + 1, 2))) {
      out.push(parseInt(value.substr(i + 1, 2), 16));
      i += 2;
    } else {
      const code = value.charCodeAt(i);
      if (code < 0x80) out.push(code);
      else {
        const end = code >= 0xd800 && code < 0xdc00 ? i + 2 : i + 1;
        out.push(...encoder.encode(value.slice(i, end)));
        i = end - 1;
      }
    }
  }
  return Uint8Array.from(out);
}

// The raw values of a query string's fields, not yet decoded.
export function queryFields(search) {
  const fields = new Map();
  for (const part of search.replace(/^\?/, '').split('&')) {
    if (part === '') continue;
    const equals = part.indexOf('=');
    const name = equals < 0 ? part : part.slice(0, equals);
    if (!fields.has(name)) fields.set(name, equals < 0 ? '' : part.slice(equals + 1));
  }
  return fields;
}

// A plot line as written, when it is two whole numbers turnel reads as they
// stand (spaces, quotes and a sign allowed): [r, y], r as a distance. null
// for any other line, which turnel may still read, but otherwise.
export function writtenPoint(text) {
  const match = /^\s*"?\s*([+-]?\d+)\s*"?\s*,\s*"?\s*([+-]?\d+)\s*"?\s*$/.exec(text.replace(/\r$/, ''));
  return match ? [Math.abs(Number(match[1])), Number(match[2])] : null;
}

// The pairs of segments of a line of points that cross or touch each other
// away from the point they share, each segment by the index of its first
// point.
export function crossings(points) {
  const found = [];
  const side = (a, b, c) => Math.sign((b.r - a.r) * (c.y - a.y) - (b.y - a.y) * (c.r - a.r));
  const within = (a, b, c) => Math.min(a.r, b.r) <= c.r && c.r <= Math.max(a.r, b.r) &&
    Math.min(a.y, b.y) <= c.y && c.y <= Math.max(a.y, b.y);
  for (let i = 0; i + 1 < points.length; ++i) {
    for (let j = i + 2; j + 1 < points.length; ++j) {
      const [a, b, c, d] = [points[i], points[i + 1], points[j], points[j + 1]];
      const d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
      const crossing = d1 * d2 < 0 && d3 * d4 < 0 ||
        d1 === 0 && within(c, d, a) || d2 === 0 && within(c, d, b) ||
        d3 === 0 && within(a, b, c) || d4 === 0 && within(a, b, d);
      // A profile closed on the axis meets itself there, as it should.
      const closing = i === 0 && j + 2 === points.length &&
        a.r === 0 && d.r === 0 && a.r === d.r && a.y === d.y;
      if (crossing && !closing) found.push([i, j]);
    }
  }
  return found;
}
