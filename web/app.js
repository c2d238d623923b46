// The page: fonts, settings built from raskelt-cli's option table, and the results of the
// conversions that the worker runs. Text from files and fonts is only ever set as text.
'use strict';

const $ = (id) => document.getElementById(id);

// ---- The worker, restarted after a Cancel or a crash with the files it had -------------------

const Files = new Map(); // name in the working folder -> bytes
let worker = null;
let nextId = 1;
const pending = new Map(); // id -> {resolve, reject}

function StartWorker() {
  worker = new Worker('worker.js');
  worker.onmessage = (event) => {
    const reply = event.data;
    if (reply.written !== undefined) {
      $('written').textContent = (reply.written / 1e6).toFixed(1) + ' MB written';
      return;
    }
    if (reply.total !== undefined) {
      $('progress').max = Math.max(1, reply.total);
      $('progress').value = reply.done;
      return;
    }
    const waiting = pending.get(reply.id);
    if (!waiting) return;
    pending.delete(reply.id);
    if (reply.failure !== undefined) waiting.reject(new Error(reply.failure));
    else waiting.resolve(reply);
    if (reply.restart) StopWorker('the converter stopped');
  };
  worker.onerror = (event) => {
    event.preventDefault();
    StopWorker('the converter stopped: ' + (event.message || 'unknown fault'));
  };
  for (const [name, bytes] of Files) worker.postMessage({type: 'file', id: 0, name, bytes: bytes.slice()});
}

// Ends the worker and fails its jobs; the next job starts a new one with the files.
function StopWorker(reason) {
  if (worker) worker.terminate();
  worker = null;
  for (const waiting of pending.values()) waiting.reject(new Error(reason));
  pending.clear();
}

// Sends one job to the worker; the promise settles with its reply.
function Post(type, payload) {
  const id = nextId++;
  if (!worker) StartWorker();
  return new Promise((resolve, reject) => {
    pending.set(id, {resolve, reject});
    worker.postMessage(Object.assign({type, id}, payload || {}));
  });
}

// ---- Fonts --------------------------------------------------------------------------------------

const MainFonts = [];     // names of the opened fonts
const FallbackFonts = []; // names of the fallback fonts, in the order they are tried
let needed = [];          // font files a project names that are not open yet: {name, fallback}

// A file name as the working folder keeps it: no folders, no control characters.
function SafeName(name) {
  const base = String(name).split(/[\\/]/).pop().replace(/[\u0000-\u001f\u007f]/g, '_');
  return base === '' || base === '.' || base === '..' ? 'font' : base;
}

function BaseName(path) {
  return String(path).split('/').pop();
}

async function AddFiles(fileList, fallback) {
  for (const file of fileList) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    let name = SafeName(file.name);
    let asFallback = fallback;
    const wanted = needed.find((n) => BaseName(n.name) === name);
    if (wanted) {
      name = wanted.name;
      asFallback = wanted.fallback;
      needed = needed.filter((n) => n !== wanted);
    }
    Files.set(name, bytes);
    Post('file', {name, bytes: bytes.slice()}).catch(ShowFailure);
    const list = asFallback ? FallbackFonts : MainFonts;
    if (!list.includes(name)) list.push(name);
    if (!asFallback && !FieldValue('font-file')) SetField('font-file', name);
  }
  ShowFonts();
  ShowNeeded();
  ScheduleGrid();
}

function ShowFonts() {
  ClearResult();
  const list = $('font-list');
  list.replaceChildren();
  const entry = (name, role, fonts) => {
    const item = document.createElement('li');
    const label = document.createElement('span');
    label.textContent = role + ': ' + name;
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = 'Remove';
    remove.addEventListener('click', () => {
      fonts.splice(fonts.indexOf(name), 1);
      if (!MainFonts.includes(name) && !FallbackFonts.includes(name)) Files.delete(name);
      if (FieldValue('font-file') === name) SetField('font-file', MainFonts[0] || '');
      ShowFonts();
      ScheduleGrid();
    });
    item.append(label, ' ', remove);
    list.append(item);
  };
  for (const name of MainFonts) entry(name, 'font', MainFonts);
  for (const name of FallbackFonts) entry(name, 'fallback', FallbackFonts);
  // The font file setting offers the opened fonts.
  const select = Fields.get('font-file');
  if (select) {
    const current = select.value;
    select.replaceChildren(Option('', '(none)'));
    for (const name of MainFonts) select.append(Option(name, name));
    select.value = MainFonts.includes(current) ? current : '';
  }
  const fallbacks = Fields.get('fallback-file');
  if (fallbacks) fallbacks.textContent = FallbackFonts.length ? FallbackFonts.join(', ') : '(none)';
  $('generate').disabled = running > 0;
}

function ShowNeeded() {
  const note = $('project-needs');
  note.hidden = needed.length === 0;
  note.textContent = needed.length
    ? 'The project names these font files; open them: ' + needed.map((n) => n.name).join(', ')
    : '';
}

// ---- Settings, from the option table ----------------------------------------------------------

const Fields = new Map(); // option name -> its input
let Table = [];

function Option(value, text) {
  const option = document.createElement('option');
  option.value = value;
  option.textContent = text;
  return option;
}

// The choices of an option that takes only words, as the option table lists them.
function Choices(option) {
  return option.words && option.words.length && option.min === null ? option.words : null;
}

function BuildForm(table) {
  Table = table;
  const form = $('options');
  form.replaceChildren();
  for (const option of table) {
    // Strings files are opened in a step of their own, not typed as settings.
    if (option.kind === 'path' && option.repeat === 'list' && option.name !== 'fallback-file') continue;
    const id = 'option-' + option.name;
    const label = document.createElement('label');
    label.htmlFor = id;
    label.textContent = '--' + option.name + (option.short ? ', -' + option.short : '');
    let input;
    const choices = Choices(option);
    if (option.kind === 'flag') {
      input = document.createElement('input');
      input.type = 'checkbox';
    } else if (option.name === 'font-file') {
      input = document.createElement('select');
    } else if (option.kind === 'path' && option.repeat === 'list') {
      input = document.createElement('output'); // the fallback fonts opened
    } else if (choices) {
      input = document.createElement('select');
      input.append(Option('', '(default ' + option.default + ')'));
      for (const choice of choices) input.append(Option(choice, choice));
    } else if (option.repeat !== 'once' || option.kind === 'glyphs') {
      input = document.createElement('textarea');
      input.rows = 2;
      input.placeholder = option.value + ', one a line';
    } else {
      input = document.createElement('input');
      input.type = 'text';
      input.placeholder = option.value + (option.default ? ' (default ' + option.default + ')' : '');
    }
    input.id = id;
    input.name = option.name;
    input.dataset.kind = option.kind;
    input.addEventListener('input', ClearResult);
    input.addEventListener('change', () => {
      ClearResult();
      ScheduleGrid();
    });
    const help = document.createElement('div');
    help.className = 'help';
    help.textContent = option.help + (option.default && option.kind !== 'flag' ? ' (default ' + option.default + ')' : '');
    const block = document.createElement('div');
    block.className = 'option';
    block.append(label, input, help);
    form.append(block);
    Fields.set(option.name, input);
  }
  SetField('output', 'font.c');
  ShowFonts();
}

function FieldValue(name) {
  const input = Fields.get(name);
  if (!input) return '';
  if (input.type === 'checkbox') return input.checked;
  if (input.tagName === 'OUTPUT') return FallbackFonts.slice();
  if (input.tagName === 'TEXTAREA') {
    const lines = input.value.split('\n').map((s) => s.trim()).filter((s) => s);
    // Edits are one value, CODE=ROWS one blank apart; the field takes them one a line.
    return input.dataset.kind === 'glyphs' ? lines.join(' ') : lines;
  }
  return input.value.trim();
}

function SetField(name, value) {
  const input = Fields.get(name);
  if (!input) return;
  if (input.type === 'checkbox') input.checked = value === true || value === 'true';
  else if (input.tagName === 'OUTPUT') return;
  else if (input.tagName === 'TEXTAREA') input.value = (Array.isArray(value) ? value : [value]).join('\n');
  else if (input.tagName === 'SELECT' && value && ![...input.options].some((o) => o.value === value)) {
    input.append(Option(value, value));
    input.value = value;
  } else input.value = value;
}

// The settings as raskelt-cli's arguments; overrides replace fields ('' or false: left out).
function Arguments(overrides) {
  const args = [];
  for (const option of Table) {
    const value = overrides && option.name in overrides ? overrides[option.name] : FieldValue(option.name);
    if (value === false || value === '' || value === undefined) continue;
    if (value === true) args.push('--' + option.name);
    else if (Array.isArray(value)) for (const item of value) args.push('--' + option.name, item);
    else args.push('--' + option.name, value);
  }
  return args;
}

// ---- Results ----------------------------------------------------------------------------------

const Urls = [];

// A result belongs to the settings and fonts it came from: any change takes it away.
function ClearResult() {
  for (const url of Urls.splice(0)) URL.revokeObjectURL(url);
  $('downloads').replaceChildren();
  $('messages').replaceChildren();
  $('report').textContent = '';
  $('hintings').replaceChildren();
}

function ShowLines(lines, status) {
  const list = $('messages');
  list.replaceChildren();
  for (const line of lines) {
    if (/^raskelt-cli: wrote /.test(line)) continue;
    const item = document.createElement('li');
    item.textContent = line;
    if (status !== 0 && !/^raskelt-cli: warning: /.test(line)) item.className = 'error';
    list.append(item);
  }
  $('report').textContent = lines.filter((l) => /^raskelt-cli: wrote /.test(l)).join('\n');
}

function ShowFailure(error) {
  const item = document.createElement('li');
  item.className = 'error';
  item.textContent = 'raskelt-cli: ' + (error && error.message ? error.message : String(error));
  $('messages').append(item);
}

function BlobUrl(bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], {type}));
  Urls.push(url);
  return url;
}

function Download(name, bytes, type) {
  const link = document.createElement('a');
  link.href = BlobUrl(bytes, type);
  link.download = BaseName(name);
  link.className = 'button';
  link.textContent = 'Download ' + BaseName(name);
  return link;
}

function TypeOf(name) {
  if (/\.png$/i.test(name)) return 'image/png';
  if (/\.json$/i.test(name)) return 'application/json';
  return 'text/x-csrc';
}

// ---- Running ----------------------------------------------------------------------------------

let running = 0;
let timer = null;

function Busy(on) {
  running = Math.max(0, running + (on ? 1 : -1));
  const busy = running > 0;
  $('progress').hidden = !busy;
  $('progress').removeAttribute('value'); // no steps known yet
  $('cancel').disabled = !busy;
  $('generate').disabled = busy;
  clearInterval(timer);
  $('elapsed').textContent = '';
  $('written').textContent = '';
  if (busy) {
    const start = Date.now();
    timer = setInterval(() => {
      $('elapsed').textContent = Math.round((Date.now() - start) / 1000) + ' s';
    }, 500);
  }
}

async function Job(type, payload) {
  Busy(true);
  try {
    return await Post(type, payload);
  } finally {
    Busy(false);
  }
}

async function Generate() {
  ClearResult();
  const expected = [FieldValue('output'), FieldValue('preview')].filter((n) => n && n !== '-');
  try {
    const result = await Job('run', {args: Arguments(), expected});
    ShowLines(result.lines, result.status);
    for (const name of expected)
      if (result.files[name]) $('downloads').append(Download(name, result.files[name], TypeOf(name)));
    if (result.status === 0) {
      await RefreshGrid();
      await RefreshSamples();
    }
  } catch (error) {
    ShowFailure(error);
  }
}

async function ExportProject() {
  const name = 'project.json';
  try {
    const result = await Job('run', {args: Arguments().concat(['--save-project', name]), expected: [name]});
    ShowLines(result.lines, result.status);
    if (result.files[name]) {
      const link = Download(name, result.files[name], TypeOf(name));
      $('downloads').replaceChildren(link);
      link.click();
    }
  } catch (error) {
    ShowFailure(error);
  }
}

async function ImportProject(file) {
  try {
    const reply = await Post('project', {text: new Uint8Array(await file.arrayBuffer())});
    const values = reply.values;
    if (values.error) {
      ShowLines(['raskelt-cli: ' + values.error], 2);
      return;
    }
    for (const option of Table) {
      // The file to download keeps its name unless the project names one.
      if (option.name === 'fallback-file' || (option.name === 'output' && !(option.name in values))) continue;
      SetField(option.name, option.name in values ? values[option.name] : option.kind === 'flag' ? false : '');
    }
    needed = [];
    FallbackFonts.splice(0);
    const font = values['font-file'];
    if (font) {
      if (Files.has(font)) {
        if (!MainFonts.includes(font)) MainFonts.push(font);
      } else needed.push({name: font, fallback: false});
    }
    for (const name of values['fallback-file'] || []) {
      if (Files.has(name)) FallbackFonts.push(name);
      else needed.push({name, fallback: true});
    }
    ShowFonts();
    if (font) SetField('font-file', font);
    ShowNeeded();
    ScheduleGrid();
  } catch (error) {
    ShowFailure(error);
  }
}

// ---- The glyph grid ---------------------------------------------------------------------------

let gridTimer = null;
let selecting = null; // {from, to} while dragging

function ScheduleGrid() {
  clearTimeout(gridTimer);
  gridTimer = setTimeout(() => {
    if (running === 0 && (FieldValue('font-file') || FieldValue('font'))) RefreshGrid();
  }, 400);
}

function Hex(code) {
  return '0x' + code.toString(16).toUpperCase().padStart(2, '0');
}

async function RefreshGrid() {
  let reply;
  try {
    reply = await Post('grid', {args: Arguments({output: FieldValue('output') || 'font.c', preview: '', sample: ''})});
  } catch (error) {
    ShowFailure(error);
    return;
  }
  const grid = reply.grid;
  const box = $('grid');
  box.replaceChildren();
  if (grid.error) {
    const note = document.createElement('p');
    note.textContent = 'raskelt-cli: ' + grid.error;
    box.append(note);
    return;
  }
  const scale = Math.max(1, Math.min(4, Math.floor(64 / Math.max(grid.width, grid.height, 1))));
  for (const glyph of grid.glyphs) {
    const cell = document.createElement('div');
    cell.className = 'cell';
    cell.dataset.code = glyph.code;
    if (glyph.code < grid.first || glyph.code > grid.last) cell.classList.add('outside');
    if (glyph.missing) cell.classList.add('missing');
    if (glyph.cut) cell.classList.add('cut');
    if (glyph.mapped) cell.classList.add('mapped');
    if (glyph.fallback) cell.classList.add('fallback');
    if (glyph.edited) cell.classList.add('edited');
    const code = document.createElement('span');
    code.className = 'code';
    code.textContent = Hex(glyph.code);
    const canvas = document.createElement('canvas');
    canvas.width = grid.width;
    canvas.height = grid.height;
    canvas.style.width = grid.width * scale + 'px';
    canvas.style.height = grid.height * scale + 'px';
    const context = canvas.getContext('2d');
    if (glyph.rows.length) {
      const image = context.createImageData(grid.width || 1, grid.height || 1);
      glyph.rows.forEach((row, y) => {
        for (let x = 0; x < row.length; ++x) {
          const at = (y * grid.width + x) * 4;
          const ink = row[x] === '1' ? 0 : 255;
          image.data.set([ink, ink, ink, 255], at);
        }
      });
      if (grid.width && grid.height) context.putImageData(image, 0, 0);
    }
    const notes = [];
    if (glyph.missing) notes.push('missing: drawn as the missing glyph');
    if (glyph.cut) notes.push('ink cut at the ' + glyph.cut + ' edge');
    if (glyph.mapped) notes.push('mapped');
    if (glyph.fallback) notes.push('from ' + glyph.fallback);
    if (glyph.edited) notes.push('edited');
    const character = glyph.char ? ' ' + glyph.char + ' ' + String.fromCodePoint(parseInt(glyph.char.slice(2), 16)) : '';
    const bits = glyph.rows.map((row) => row.replace(/1/g, '#').replace(/0/g, '.')).join('\n');
    cell.title = Hex(glyph.code) + character + ', ' + grid.width + ' x ' + grid.height + ' pixels' +
      (notes.length ? '\n' + notes.join('; ') : '') + (bits ? '\n' + bits : '');
    cell.append(code, canvas);
    box.append(cell);
  }
  $('grid-font').textContent =
    'Font: ' + grid.font + ', ' + grid.width + ' x ' + grid.height + ' pixel cell' +
    (grid.glyphs.length && !grid.glyphs[0].rows.length ? ' (too large to draw here)' : '');
}

function CellCode(target) {
  const cell = target.closest && target.closest('.cell');
  return cell ? Number(cell.dataset.code) : null;
}

function MarkSelection() {
  const low = Math.min(selecting.from, selecting.to);
  const high = Math.max(selecting.from, selecting.to);
  for (const cell of $('grid').children) {
    const code = Number(cell.dataset.code);
    cell.classList.toggle('selected', code >= low && code <= high);
  }
}

// ---- Samples with the three hintings ----------------------------------------------------------

async function RefreshSamples() {
  const box = $('hintings');
  box.replaceChildren();
  const hinting = Table.find((o) => o.name === 'hinting');
  if (!hinting || !Table.find((o) => o.name === 'sample')) return;
  const sample = FieldValue('sample') || 'Raskelt 0123 AaBb';
  for (const choice of Choices(hinting)) {
    const name = 'sample-' + choice + '.png';
    const result = await Post('run', {
      args: Arguments({hinting: choice, sample, display: FieldValue('display') || '128x64', output: '', preview: name}),
      expected: [name],
    });
    const figure = document.createElement('figure');
    const caption = document.createElement('figcaption');
    caption.textContent = '--hinting ' + choice;
    figure.append(caption);
    if (result.files[name]) {
      const image = document.createElement('img');
      image.alt = 'the sample with --hinting ' + choice;
      image.src = BlobUrl(result.files[name], 'image/png');
      image.addEventListener('load', () => ZoomImage(image));
      figure.append(image, document.createElement('br'), Download(name, result.files[name], 'image/png'));
    } else {
      const note = document.createElement('p');
      note.textContent = result.lines.join('\n');
      figure.append(note);
    }
    box.append(figure);
  }
}

function ZoomImage(image) {
  const zoom = Number($('sample-zoom').value) || 1;
  image.style.width = image.naturalWidth * zoom + 'px';
}

// ---- Start ------------------------------------------------------------------------------------

function Start() {
  Post('options').then((reply) => BuildForm(reply.options)).catch(ShowFailure);

  $('open-fonts').addEventListener('change', (e) => AddFiles(e.target.files, false).then(() => (e.target.value = '')));
  $('open-fallbacks').addEventListener('change', (e) => AddFiles(e.target.files, true).then(() => (e.target.value = '')));
  $('import-project').addEventListener('change', (e) => {
    if (e.target.files[0]) ImportProject(e.target.files[0]).then(() => (e.target.value = ''));
  });
  $('export-project').addEventListener('click', ExportProject);
  $('generate').addEventListener('click', Generate);
  $('cancel').addEventListener('click', () => StopWorker('cancelled'));

  for (const [id, fallback] of [['drop', false], ['drop-fallbacks', true]]) {
    const drop = $(id);
    drop.addEventListener('dragover', (e) => {
      e.preventDefault();
      drop.classList.add('over');
    });
    drop.addEventListener('dragleave', () => drop.classList.remove('over'));
    drop.addEventListener('drop', (e) => {
      e.preventDefault();
      drop.classList.remove('over');
      AddFiles(e.dataTransfer.files, fallback);
    });
  }
  window.addEventListener('dragover', (e) => e.preventDefault());
  window.addEventListener('drop', (e) => e.preventDefault());

  const grid = $('grid');
  grid.addEventListener('mousedown', (e) => {
    const code = CellCode(e.target);
    if (code === null) return;
    e.preventDefault();
    selecting = {from: code, to: code};
    MarkSelection();
  });
  grid.addEventListener('mouseover', (e) => {
    const code = CellCode(e.target);
    if (selecting && code !== null) {
      selecting.to = code;
      MarkSelection();
    }
  });
  window.addEventListener('mouseup', () => {
    if (!selecting) return;
    const low = Math.min(selecting.from, selecting.to);
    const high = Math.max(selecting.from, selecting.to);
    selecting = null;
    SetField('range', low === high ? Hex(low) : Hex(low) + '-' + Hex(high));
    ClearResult();
    ScheduleGrid();
  });

  const zoom = $('sample-zoom');
  for (let z = 1; z <= 8; ++z) zoom.append(Option(String(z), z + ' x'));
  zoom.value = '2';
  zoom.addEventListener('change', () => document.querySelectorAll('#hintings img').forEach(ZoomImage));
}

Start();
