// The studio page: the plot as its bytes, shown as text and as a drawing,
// turnel (the same program, in WebAssembly) run on every change, and the
// model it wrote.
import { Converter } from './converter.js';
import { T3mTool } from './t3m_tool.js';
import { History } from './history.js';
import { ProfileEditor } from './editor.js';
import { ModelView } from './view.js';
import { PictureView } from './picture.js';
import { readT3m, ModelFileError } from './t3m.js';
import { PlotDoc, shareQuery, queryBytes, queryFields, writtenPoint, crossings } from './plot_doc.js';
import { lineOfMessage, englishOf } from './messages.js';
import vase from '../../examples/vase.txt';
import goblet from '../../examples/goblet.txt';
import bowl from '../../examples/bowl.txt';

const EXAMPLES = { vase, goblet, bowl };
// The longest plot turnel reads is 200 lines of 20479 characters and a line
// end, 4,096,200 bytes; a link or a file a little longer still reaches
// turnel, which names the limit. Past this bound nothing is read at all.
const MAX_PLOT_BYTES = 5_000_000;
// Past this many bytes a file is no model turnel writes (200 points at the
// finest sweep make 144,552) nor one anybody draws in a browser.
const MAX_MODEL_BYTES = 64 * 1024 * 1024;
// Chromium navigates to no address over 2 MiB.
const MAX_URL_CHARS = 2_000_000;
const URL_DELAY_MS = 200;
// turnel reads at most 200 points; the drawing reads no more lines than that.
const MAX_POINTS = 200;
// A plot this large is no plot turnel accepts, and reading all of it takes
// longer than a keystroke may: turnel runs on it once typing pauses.
const DEFERRED_RUN_BYTES = 64 * 1024;
const DEFERRED_RUN_MS = 300;
const DEFAULT_ACCURACY = 3;
const STORE_KEY = 'turnel-studio';
const MAX_STORED_BYTES = 1024 * 1024;
const MODEL_TYPE = 'application/octet-stream';

const $ = (id) => document.getElementById(id);
const ui = {
  text: $('plot-text'),
  lines: $('plot-lines'),
  mark: $('plot-mark'),
  notes: $('plot-notes'),
  accuracy: $('accuracy'),
  accuracyValue: $('accuracy-value'),
  counts: $('counts'),
  message: $('message'),
  messageText: $('message-text'),
  messageEnglish: $('message-english'),
  notice: $('notice'),
  report: $('report'),
  saveModel: $('save-model'),
  savePlot: $('save-plot'),
  undo: $('undo'),
  redo: $('redo'),
  open: $('open'),
  openFile: $('open-file'),
  examples: $('examples'),
  wireframe: $('wireframe'),
  turn: $('turn'),
  fitView: $('fit-view'),
  fitProfile: $('fit-profile'),
  zoomIn: $('zoom-in'),
  zoomOut: $('zoom-out'),
  share: $('share'),
  cursor: $('cursor'),
  profile: $('profile'),
  view: $('view'),
  view3d: $('view-3d'),
  viewPicture: $('view-picture'),
  viewMode: $('view-mode'),
  shareNote: $('share-note'),
  exports: $('exports'),
  exportNote: $('export-note'),
  rest: $('rest'),
  restText: $('rest-text'),
  keepLines: $('keep-lines'),
};

let converter = null;
let tool = null; // t3m, for the exports, the picture and the view's mesh
let view = null; // the 3D view, or null where the browser gives no WebGL
let picture = null; // t3m's picture, drawn in a worker
// What #view shows, '3d' or 'picture', and what the user chose, which stands.
let viewMode = '3d';
let chosenMode = null;
let modeBeforeLoss = null;
// What a frame of the 3D view may cost before the picture takes its place;
// slow-ms= in the address sets it, for tests.
let frameBudgetMs = 200;
let editor = null;
let history = null;
// { doc, accuracy, name, model: null or { bytes, name } }
let state = null;
let written = null; // the bytes of the model on show, as turnel wrote them
let notices = []; // the page's own notices, { key, text }
let firstView = false;
let urlTimer = 0;
let runTimer = 0;
// The address is the link's until the user changes something.
let addressOwned = false;
// The outcome of the last run of turnel, and the plot it ran on.
let lastRun = null;

function start() {
  const initial = initialState();
  state = initial.state;
  notices = initial.notices;
  history = new History(state);
  picture = new PictureView(ui.viewPicture, ui.view);
  view = startView();
  const budget = queryFields(location.search).get('slow-ms');
  if (budget !== undefined && /^\d{1,6}$/.test(budget)) frameBudgetMs = Number(budget);
  editor = new ProfileEditor(ui.profile, {
    // A whole drag is one step, however slow.
    move: (line, r, y, gesture) => editDoc(state.doc.replaceRows(line, line, [`${r},${y}`]),
      `move:${gesture}`, gesture === 'keys' ? undefined : Infinity),
    insert: (line, r, y) => {
      const at = Math.min(line, state.doc.lineCount);
      editor.selected = at;
      editDoc(state.doc.replaceRows(at, at - 1, [`${r},${y}`]), null);
    },
    remove: (line) => editDoc(state.doc.removeRows(line, line), null),
    gestureEnd: () => history.seal(),
    cursor: (r, y) => {
      ui.cursor.textContent = r === null ? '' : `r=${r}, y=${y}`;
    },
  });
  wireControls();
  show({ fit: true });
  Promise.all([Converter.create(), T3mTool.create()]).then(([turnel, t3m]) => {
    converter = turnel;
    tool = t3m;
    buildExports();
    show({ fit: true });
  }, (error) => {
    setNotice('load', `The converter did not load: ${error}`);
  });
}

// One button a format, from t3m's own table of formats, and the picture.
function buildExports() {
  ui.exports.replaceChildren();
  const label = document.createElement('span');
  label.className = 'label';
  label.textContent = 'Export';
  ui.exports.append(label);
  const kinds = tool.formats.map((format) => ({
    extension: format.extension,
    title: `${format.holds} (${format.up.toUpperCase()} up)`,
    command: 'export',
  }));
  kinds.push({ extension: '.png', title: 'A picture of the model, as t3m render draws it', command: 'render' });
  for (const kind of kinds) {
    const button = document.createElement('button');
    const name = kind.extension.slice(1);
    button.id = `export-${name}`;
    button.textContent = name.toUpperCase();
    button.title = kind.title;
    button.disabled = written === null;
    button.addEventListener('click', () => exportAs(kind));
    ui.exports.append(button);
  }
}

// Runs t3m on the model on show, as `t3m export` or `t3m render` would run
// on the .t3m the page saves, and hands the file on; what t3m printed, its
// warnings among it, is shown with an English line each.
function exportAs(kind) {
  if (written === null || tool === null) return;
  const base = (state.model ? state.model.name.replace(/\.t3m$/i, '') : state.name) || 'model';
  const outName = `${base}${kind.extension}`;
  let result;
  try {
    result = tool.run(written, `${base}.t3m`, kind.command, outName);
  } catch (e) {
    const failed = tool;
    tool = null;
    failed.start().then(() => {
      tool = failed;
    }, () => {});
    result = { status: 1, text: `t3m stopped: ${e}`, bytes: null };
  }
  ui.exportNote.replaceChildren(...result.text.split('\n').filter((line) => line !== '').map((line) => {
    const row = document.createElement('span');
    row.className = 'export-line';
    // t3m's words in Japanese, so that they are read out and drawn as such.
    const printed = document.createElement('span');
    printed.lang = 'ja';
    printed.textContent = line;
    const english = englishOf(line, 't3m');
    row.append(printed, english ? ` — ${english}` : '');
    return row;
  }));
  if (result.bytes) download(result.bytes, outName, kind.extension === '.png' ? 'image/png' : MODEL_TYPE);
}

// The 3D view, or null where the browser gives no WebGL: the picture then
// takes its place for good, and the editor, turnel, saving and exporting work
// all the same.
function startView() {
  try {
    return new ModelView(ui.view3d, {
      onNotice: setNotice,
      onLost: () => {
        modeBeforeLoss = viewMode;
        toPicture(view.cameraAngles(), 'lost');
      },
      onRestored: () => {
        setMode(modeBeforeLoss ?? '3d', '');
        modeBeforeLoss = null;
        show({});
      },
    });
  } catch (e) {
    setMode('picture', 'nowebgl', e.message);
    return null;
  }
}

// The page's words for why the picture stands in, in English and Japanese.
const VIEW_NOTICES = {
  nowebgl: (detail) => ({
    text: `The 3D view is off: this browser gives the page no WebGL (${detail}). The picture is drawn ` +
      "by t3m's own renderer; drag it to turn the model.",
    ja: '3Dビューは使えません: このブラウザーではWebGLが使えません。絵はt3mの描画で、ドラッグすると向きが変わります。',
  }),
  slow: (detail) => ({
    text: `The 3D view would take about ${detail} ms a frame here (its WebGL draws in software), so the ` +
      "page shows t3m's picture instead; the 3D button brings the view back.",
    ja: `ここでは3Dビューの1こまに約${detail}ミリ秒かかるため(WebGLがソフトウェアで描画)、t3mの絵を表示しています。`,
  }),
  lost: () => ({
    text: 'The browser took the 3D view\'s WebGL back; the picture stands in until it gives it again.',
    ja: 'ブラウザーが3DビューのWebGLを取り上げたため、戻るまで絵を表示しています。',
  }),
};

// Shows the 3D view or the picture; why is a key of VIEW_NOTICES, or ''.
function setMode(mode, why, detail = '') {
  viewMode = mode;
  ui.view.dataset.mode = mode;
  if (view) view.setActive(mode === '3d');
  picture.setActive(mode === 'picture');
  ui.viewMode.textContent = mode === '3d' ? 'Picture' : '3D';
  ui.viewMode.disabled = view === null || view.lost;
  for (const control of [ui.wireframe, ui.turn, ui.fitView]) control.disabled = mode !== '3d';
  setNotice('view', why ? VIEW_NOTICES[why](detail) : '');
}

function toPicture(angles, why, detail) {
  picture.setAngles(angles.azimuth, angles.elevation);
  setMode('picture', why, detail);
}

// Before the first frame of a model the 3D view reckons what one costs, from
// its triangles and the pixels they cover, and steps aside for the picture
// where that is over the budget. A frame near the budget is measured, once
// for models of its size: the ratio of what it took to what was reckoned
// then corrects later reckonings without stalling each edit on a frame.
let reckoning = { ratio: null, at: 0 };

function guardFrame() {
  if (view === null || viewMode !== '3d' || chosenMode !== null || view.lost) return;
  const estimate = view.estimateFrameMs();
  let cost = estimate * (reckoning.ratio ?? 1);
  const unmeasured = reckoning.ratio === null || estimate > 1.5 * reckoning.at;
  if (unmeasured && cost <= frameBudgetMs && cost > frameBudgetMs / 10) {
    // The first frame compiles the view's shaders as well: the second is
    // what each one costs.
    view.measureFrame();
    cost = view.measureFrame();
    reckoning = { ratio: cost / Math.max(estimate, 1e-3), at: estimate };
  }
  // What a frame was reckoned to cost, for the page's tests and figures.
  ui.view.dataset.frameMs = cost.toFixed(1);
  if (cost > frameBudgetMs) toPicture(view.cameraAngles(), 'slow', Math.round(cost));
}

// The link's plot and accuracy, else the last session's, else the vase.
function initialState() {
  const fallback = { doc: PlotDoc.fromText(EXAMPLES.vase), accuracy: 4, name: 'vase', model: null };
  const found = [];
  const query = location.search;
  if (query.length > 3 * MAX_PLOT_BYTES + 100) {
    return { state: { ...fallback, doc: new PlotDoc(new Uint8Array(0)) }, notices: [tooLong('The link')] };
  }
  const fields = queryFields(query);
  let accuracy = null;
  if (fields.has('a')) {
    accuracy = accuracyOf(fields.get('a'));
    if (accuracy === null) {
      const shown = new TextDecoder().decode(queryBytes(fields.get('a'))).slice(0, 40);
      found.push({
        key: 'accuracy',
        text: `The link's a=${shown} is not an accuracy from 1 to 10: the model is turned at /a:${DEFAULT_ACCURACY}.`,
      });
    }
  }
  if (fields.has('plot')) {
    const bytes = queryBytes(fields.get('plot'));
    if (bytes.length > MAX_PLOT_BYTES) {
      return { state: { ...fallback, doc: new PlotDoc(new Uint8Array(0)) }, notices: [tooLong('The link')] };
    }
    const doc = new PlotDoc(bytes);
    return { state: { doc, accuracy: accuracy ?? DEFAULT_ACCURACY, name: 'plot', model: null }, notices: found };
  }
  const launched = launcherFile(accuracy ?? DEFAULT_ACCURACY);
  if (launched !== null) {
    return { state: launched.state ?? { ...fallback, doc: new PlotDoc(new Uint8Array(0)) },
      notices: [...found, ...launched.notices] };
  }
  try {
    const saved = JSON.parse(localStorage.getItem(STORE_KEY) || 'null');
    if (saved && typeof saved.plot === 'string') {
      const bytes = Uint8Array.from(atob(saved.plot), (c) => c.charCodeAt(0));
      return {
        state: {
          doc: new PlotDoc(bytes),
          accuracy: accuracyOf(String(saved.accuracy)) ?? DEFAULT_ACCURACY,
          name: typeof saved.name === 'string' ? saved.name.slice(0, 100) : 'plot',
          model: null,
        },
        notices: found,
      };
    }
  } catch (e) {
    // a store of another shape: start afresh
  }
  return { state: { ...fallback, accuracy: accuracy ?? fallback.accuracy }, notices: found };
}

// The file turnel-studio hands over, in the opened.js it loads before this
// script: its name and bytes, in base64. After an edit the link, which holds
// the edited plot, comes first.
function launcherFile(accuracy) {
  const opened = globalThis.turnelOpened;
  if (!opened || typeof opened.name !== 'string' || typeof opened.bytes !== 'string') return null;
  let name;
  try {
    name = new TextDecoder().decode(fromBase64(opened.name)) || 'plot';
  } catch (e) {
    return null;
  }
  const isModel = isModelFile(name, fromBase64(opened.bytes.slice(0, 8)));
  const limit = isModel ? MAX_MODEL_BYTES : MAX_PLOT_BYTES;
  if (opened.bytes.length / 4 * 3 > limit + 2) {
    return { state: null, notices: [{ key: 'size', text: tooLarge(name, isModel) }] };
  }
  const bytes = fromBase64(opened.bytes);
  const base = name.replace(/\.[^.]*$/, '') || 'plot';
  return {
    state: isModel
      ? { doc: new PlotDoc(new Uint8Array(0)), accuracy, name: base, model: { bytes, name } }
      : { doc: new PlotDoc(bytes), accuracy, name: base, model: null },
    notices: [],
  };
}

function fromBase64(text) {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

// A model by its name or by its first bytes, as the file manager knows it.
function isModelFile(name, head) {
  return /\.t3m$/i.test(name) || String.fromCharCode(...head.subarray(0, 4)) === 'T3M_';
}

function tooLarge(name, isModel) {
  return isModel
    ? `${name}: more than ${MAX_MODEL_BYTES.toLocaleString('en')} bytes, no model turnel writes; it was not opened.`
    : tooLong(name).text;
}

function tooLong(what) {
  return {
    key: 'size',
    text: `${what} holds a plot of more than ${MAX_PLOT_BYTES.toLocaleString('en')} bytes, ` +
      'far more than turnel reads (200 lines of at most 20479 characters); it was not opened.',
  };
}

function accuracyOf(value) {
  if (value === null || !/^\d{1,2}$/.test(value)) return null;
  const n = Number(value);
  return n >= 1 && n <= 10 ? n : null;
}

// note: a text, an { text, ja } with a Japanese line too, or '' to take the
// notice back.
function setNotice(key, note) {
  notices = notices.filter((n) => n.key !== key);
  if (note) notices.push({ key, ...(typeof note === 'string' ? { text: note } : note) });
  ui.notice.replaceChildren(...notices.flatMap((n) => {
    const parts = [document.createElement('span')];
    parts[0].textContent = n.text;
    if (n.ja) {
      const ja = document.createElement('span');
      ja.lang = 'ja';
      ja.textContent = n.ja;
      parts.push(ja);
    }
    return parts;
  }));
  ui.notice.hidden = notices.length === 0;
}

function wireControls() {
  ui.text.addEventListener('input', () => {
    const doc = state.doc.withText(ui.text.value);
    if (doc.text !== ui.text.value) ui.text.value = doc.text;
    editDoc(doc, 'typing', undefined, 'text');
  });
  ui.text.addEventListener('scroll', () => {
    textScroll = ui.text.scrollTop;
    placeMark();
  });
  ui.keepLines.addEventListener('click', () => editDoc(state.doc.keepLines(MAX_POINTS), null));
  ui.accuracy.addEventListener('input', () => {
    change({ ...state, accuracy: Number(ui.accuracy.value) }, 'accuracy');
  });
  ui.undo.addEventListener('click', undo);
  ui.redo.addEventListener('click', redo);
  ui.saveModel.addEventListener('click', saveModel);
  ui.savePlot.addEventListener('click', savePlot);
  ui.open.addEventListener('click', () => ui.openFile.click());
  ui.openFile.addEventListener('change', () => {
    if (ui.openFile.files.length > 0) openFile(ui.openFile.files[0]);
    ui.openFile.value = '';
  });
  ui.examples.addEventListener('change', () => {
    const name = ui.examples.value;
    ui.examples.value = '';
    if (EXAMPLES[name]) {
      change({ doc: PlotDoc.fromText(EXAMPLES[name]), accuracy: state.accuracy, name, model: null },
        null, { fit: true });
    }
  });
  ui.wireframe.addEventListener('change', () => view?.setWireframe(ui.wireframe.checked));
  ui.turn.addEventListener('change', () => view?.setTurning(ui.turn.checked));
  ui.viewMode.addEventListener('click', () => {
    chosenMode = viewMode === '3d' ? 'picture' : '3d';
    if (chosenMode === 'picture') toPicture(view.cameraAngles(), '');
    else setMode('3d', '');
  });
  // The turn stops where the system asks for less motion.
  const still = window.matchMedia('(prefers-reduced-motion: reduce)');
  const followMotion = () => {
    ui.turn.checked = !still.matches;
    view?.setTurning(ui.turn.checked);
  };
  still.addEventListener('change', followMotion);
  followMotion();
  ui.fitView.addEventListener('click', () => view?.fit());
  ui.fitProfile.addEventListener('click', () => editor.fit());
  ui.zoomIn.addEventListener('click', () => editor.zoom(1.5));
  ui.zoomOut.addEventListener('click', () => editor.zoom(1 / 1.5));
  ui.share.addEventListener('click', () => {
    addressOwned = true;
    writeUrl();
    navigator.clipboard.writeText(location.href).then(
      () => { ui.shareNote.textContent = 'Link copied.'; },
      () => { ui.shareNote.textContent = 'The address bar holds the link.'; });
  });
  document.addEventListener('keydown', onKey);
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', (e) => {
    if (e.relatedTarget === null) document.body.classList.remove('dropping');
  });
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    const file = e.dataTransfer && e.dataTransfer.files[0];
    if (file) openFile(file);
  });
}

function onKey(e) {
  if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
  const key = e.key.toLowerCase();
  if (key === 'z' && !e.shiftKey) undo();
  else if (key === 'y' || (key === 'z' && e.shiftKey)) redo();
  else if (key === 's') (e.shiftKey ? savePlot : saveModel)();
  else if (key === 'o') ui.openFile.click();
  else return;
  e.preventDefault();
}

function editDoc(doc, tag, mergeWindow = undefined, from = null) {
  change({ ...state, doc, model: null }, tag, { from }, mergeWindow);
}

// A new state of the page: recorded for undo, then shown.
function change(next, tag, options = {}, mergeWindow = undefined) {
  state = next;
  addressOwned = true;
  setNotice('accuracy', '');
  setNotice('size', '');
  history.push(state, tag, mergeWindow);
  show(options);
}

function undo() {
  state = history.undo();
  addressOwned = true;
  show({});
}

function redo() {
  state = history.redo();
  addressOwned = true;
  show({});
}

// Runs turnel on the state's plot, or reads the opened model, and shows the
// outcome everywhere: text, drawing, counts, message, view, address.
function show({ from = null, fit = false }) {
  const doc = state.doc;
  if (from !== 'text' && ui.text.value !== doc.text) ui.text.value = doc.text;
  ui.accuracy.value = String(state.accuracy);
  ui.accuracyValue.textContent = String(state.accuracy);
  const opened = state.model !== null;
  ui.accuracy.disabled = opened;
  ui.share.disabled = opened;
  ui.savePlot.disabled = opened;
  setNotice('opened', opened
    ? 'An opened model has no plot: Copy link and Accuracy apply to a plot only.' : '');
  setNotice('bom', !opened && doc.bom
    ? 'The plot starts with a byte order mark, which turnel reads as part of line 0.' : '');
  let outcome;
  if (opened) {
    outcome = openedModel();
  } else if (converter === null || tool === null) {
    outcome = { message: '', counts: '', report: 'Loading turnel…', model: null };
  } else {
    outcome = runOrWait(doc, from === 'text');
  }
  written = outcome.model;
  setNotice('model', outcome.notice ?? '');
  ui.counts.textContent = outcome.counts;
  showMessage(outcome.message);
  ui.report.textContent = outcome.report;
  ui.saveModel.disabled = written === null;
  for (const button of ui.exports.querySelectorAll('button')) button.disabled = written === null;
  ui.undo.disabled = !history.canUndo();
  ui.redo.disabled = !history.canRedo();
  showModel(outcome);
  const reading = opened || converter === null || tool === null ? { points: [], marked: -1 }
    : readDrawing(doc);
  const crossed = crossings(reading.points);
  editor.setPoints(reading.points, reading.marked, crossed);
  showReadings(doc, reading.points, crossed);
  ui.profile.dataset.points = reading.points.map((p) => `${p.r},${p.y}`).join(' ');
  showLines(opened ? 0 : Math.min(doc.lineCount, doc.shownRows), reading.marked);
  showRest(opened ? null : doc);
  if (fit) {
    editor.fit();
    view?.fit();
  }
  document.title = `${opened ? state.model.name : state.name} – turnel studio`;
  if (!firstView && outcome.mesh) {
    firstView = true;
    performance.mark('first-view');
  }
  if (addressOwned) scheduleUrl();
}

// The model in the 3D view and in the picture; an error in the 3D view is
// shown and stops nothing else.
function showModel(outcome) {
  picture.setModel(outcome.mesh ? outcome.model : null);
  if (view === null) return;
  try {
    view.setModel(outcome.mesh ?? null);
    guardFrame();
  } catch (e) {
    toPicture({ azimuth: 35, elevation: 30 }, '');
    setNotice('view', `The 3D view failed (${e.message}); the picture stands in.`);
  }
}

function openedModel() {
  try {
    const read = readT3m(state.model.bytes);
    return {
      message: '',
      counts: `vt=${read.vertexCount}, cn=${read.connCount}`,
      report: `${state.model.name}: opened as it is, no plot`,
      model: state.model.bytes,
      mesh: tool ? tool.viewMesh(state.model.bytes) : null,
    };
  } catch (e) {
    if (!(e instanceof ModelFileError)) throw e;
    return { message: '', notice: `${state.model.name}: ${e.message}.`, counts: '', report: '', model: null };
  }
}

// turnel at once, but for typing into a plot larger than turnel accepts: it
// runs once typing pauses, with the last outcome on show meanwhile.
function runOrWait(doc, typing) {
  clearTimeout(runTimer);
  if (lastRun && lastRun.doc === doc && lastRun.accuracy === state.accuracy) return lastRun.outcome;
  if (typing && doc.bytes.length > DEFERRED_RUN_BYTES && lastRun !== null) {
    runTimer = setTimeout(() => {
      runTurnel(doc);
      if (state.doc === doc) show({ from: 'text' });
    }, DEFERRED_RUN_MS);
    return { ...lastRun.outcome, report: 'turnel runs when typing pauses…' };
  }
  return runTurnel(doc);
}

function runTurnel(doc) {
  let outcome;
  try {
    const result = converter.convert(doc.bytes, state.accuracy);
    if (result.model) {
      const mesh = tool.viewMesh(result.model);
      outcome = {
        message: '',
        counts: `vt=${result.counts.vt}, cn=${result.counts.cn}`,
        report: result.text,
        model: result.model,
        mesh,
      };
    } else {
      outcome = { message: result.text, counts: '', report: '', model: null };
    }
  } catch (e) {
    // An abort leaves the runtime unusable: a fresh one takes the next run.
    const failed = converter;
    converter = null;
    failed.start().then(() => {
      converter = failed;
      show({});
    }, () => {});
    outcome = { message: `turnel stopped: ${e}`, counts: '', report: '', model: null };
  }
  lastRun = { doc, accuracy: state.accuracy, outcome };
  performance.mark('ran');
  return outcome;
}

// The points turnel reads from the first 200 lines, and the line its
// reading stops at, marked.
function readDrawing(doc) {
  const reading = converter.readPoints(doc.headBytes(MAX_POINTS));
  return { points: reading.points, marked: reading.refused ? lineOfMessage(reading.text) : -1 };
}

// turnel's message as it printed it, and an English line beside it.
function showMessage(message) {
  ui.messageText.textContent = message;
  ui.messageEnglish.textContent = message ? englishOf(message) : '';
  ui.message.hidden = message === '';
}

// What the text does not show of the plot: lines past the 201st, and the
// part of a line past what turnel reads of it. Both are kept as they are.
function showRest(doc) {
  const parts = [];
  if (doc && doc.cuts.size > 0) {
    const [row] = doc.cuts.keys();
    parts.push(`Line ${row} is ${(doc.ends[row] - doc.starts[row]).toLocaleString('en')} bytes long, ` +
      'more than turnel reads of a line (20479 characters); the text shows its start.');
  }
  if (doc && doc.hiddenLines > 0) {
    parts.push(`${doc.hiddenLines.toLocaleString('en')} more lines ` +
      `(${doc.hiddenBytes.toLocaleString('en')} bytes) are kept as they are, not shown: ` +
      'turnel reads no further than line 200.');
  }
  ui.rest.hidden = parts.length === 0;
  ui.restText.textContent = parts.join(' ');
  ui.keepLines.hidden = !doc || doc.hiddenLines === 0;
}

// Where turnel reads a line otherwise than it is written (38.5 as 38, 38abc
// as 38, 1e1 as 1), and where the profile crosses itself: marked, and named
// in a notice.
let misread = [];

function showReadings(doc, points, crossed) {
  misread = points.filter((p) => {
    const written = writtenPoint(doc.rowText(p.line));
    return written === null || written[0] !== p.r || written[1] !== p.y;
  });
  const named = misread.slice(0, 3).map((p) => `line ${p.line} as ${p.r},${p.y}`);
  setNotice('misread', misread.length === 0 ? ''
    : `turnel reads ${misread.length === 1 ? 'a line' : `${misread.length} lines`} otherwise than ` +
      `written: ${named.join('; ')}${misread.length > 3 ? '; …' : ''}.`);
  const pairs = crossed.slice(0, 3).map(([i, j]) =>
    `${points[i].line}–${points[i + 1].line} and ${points[j].line}–${points[j + 1].line}`);
  setNotice('crossing', crossed.length === 0 ? ''
    : `The profile crosses itself (segments ${pairs.join('; ')}${crossed.length > 3 ? '; …' : ''}): ` +
      'the turned model passes through itself, which a slicer may call manifold and yet cannot print.');
  placeMark();
}

// Line numbers as turnel's messages count them, from 0, and the line a
// message names marked behind the text.
function showLines(count, named) {
  if (ui.lines.dataset.count !== String(count)) {
    const shown = Math.min(count, 10000);
    ui.lines.textContent = Array.from({ length: shown }, (_, i) => i).join('\n');
    ui.lines.dataset.count = String(count);
  }
  ui.mark.hidden = named < 0;
  ui.mark.dataset.line = named < 0 ? '' : String(named);
  placeMark();
}

// The text's rows, read once, and its scroll, kept from its events: asking
// the text for them again would lay it out anew.
let textRows = null;
let textScroll = 0;

function placeMark() {
  if (textRows === null) {
    const style = getComputedStyle(ui.text);
    textRows = { height: parseFloat(style.lineHeight), top: parseFloat(style.paddingTop) };
  }
  const lineHeight = textRows.height;
  const top = textRows.top;
  ui.lines.style.transform = `translateY(${-textScroll}px)`;
  ui.notes.replaceChildren(...misread.slice(0, 200).map((p) => {
    const note = document.createElement('div');
    note.style.top = `${top + p.line * lineHeight - textScroll}px`;
    note.style.height = `${lineHeight}px`;
    note.title = `turnel reads this line as ${p.r},${p.y}`;
    return note;
  }));
  if (ui.mark.hidden) return;
  const line = Number(ui.mark.dataset.line);
  ui.mark.style.top = `${top + line * lineHeight - textScroll}px`;
  ui.mark.style.height = `${lineHeight}px`;
}

// The address carries the plot and the accuracy, so that it can be shared;
// written a little after the last change, as a drag makes many.
function scheduleUrl() {
  clearTimeout(urlTimer);
  urlTimer = setTimeout(writeUrl, URL_DELAY_MS);
}

function writeUrl() {
  clearTimeout(urlTimer);
  let query = '';
  ui.shareNote.textContent = '';
  if (state.model === null) {
    query = state.doc.bytes.length * 3 > MAX_URL_CHARS ? null : shareQuery(state.doc.bytes, state.accuracy);
    if (query === null || query.length > MAX_URL_CHARS) {
      query = `?a=${state.accuracy}`;
      ui.shareNote.textContent = 'This plot is too long for a link; save it instead.';
    }
  }
  const url = `${location.pathname}${query}`;
  if (url !== `${location.pathname}${location.search}`) replaceAddress(url);
  // An opened model has no plot to come back to, and a plot of megabytes is
  // more than the store holds.
  if (state.model !== null || state.doc.bytes.length > MAX_STORED_BYTES) return;
  try {
    localStorage.setItem(STORE_KEY, JSON.stringify({
      plot: base64(state.doc.bytes), accuracy: state.accuracy, name: state.name,
    }));
  } catch (e) {
    // storage full or refused: the link still holds the plot
  }
}

function base64(bytes) {
  let binary = '';
  for (let at = 0; at < bytes.length; at += 32768) {
    binary += String.fromCharCode(...bytes.subarray(at, at + 32768));
  }
  return btoa(binary);
}

function replaceAddress(url) {
  try {
    window.history.replaceState(null, '', url);
  } catch (e) {
    ui.shareNote.textContent = 'The address could not be updated.';
  }
}

export function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function saveModel() {
  if (written === null) return;
  const name = state.model ? state.model.name : `${state.name}.t3m`;
  download(written, name, MODEL_TYPE);
}

// The plot's bytes exactly as they came, but for the lines edited.
function savePlot() {
  if (state.model !== null) return;
  download(state.doc.bytes, `${state.name}.txt`, 'text/plain');
}

async function openFile(file) {
  const base = file.name.replace(/\.[^.]*$/, '') || 'plot';
  const head = new Uint8Array(await file.slice(0, 4).arrayBuffer());
  const isModel = isModelFile(file.name, head);
  const limit = isModel ? MAX_MODEL_BYTES : MAX_PLOT_BYTES;
  if (file.size > limit) {
    setNotice('size', tooLarge(file.name, isModel));
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (isModel) {
    change({ doc: new PlotDoc(new Uint8Array(0)), accuracy: state.accuracy, name: base,
      model: { bytes, name: file.name } }, null, { fit: true });
  } else {
    change({ doc: new PlotDoc(bytes), accuracy: state.accuracy, name: base, model: null },
      null, { fit: true });
  }
}

start();
