// The page: fonts, settings built from raskelt-cli's option table, the equivalent command line,
// and the results of the conversions that the worker runs. Text from files and fonts is only
// ever set as text.
'use strict';

const $ = (id) => document.getElementById(id);

// ---- The worker, restarted after a Cancel or a crash with the files it had -------------------

const Files = new Map(); // name in the working folder -> bytes
const Streams = new Map(); // file of the running job -> a Blob of its parts handed on so far
let worker = null;
let nextId = 1;
const pending = new Map(); // id -> {resolve, reject}

function StartWorker() {
  worker = new Worker('worker.js');
  worker.onmessage = (event) => {
    const reply = event.data;
    if (reply.partsOf !== undefined) {
      const sofar = Streams.get(reply.partsOf);
      Streams.set(reply.partsOf, new Blob(sofar ? [sofar, ...reply.parts] : reply.parts));
      return;
    }
    if (reply.written !== undefined) {
      if (running === 0) return; // the grid's drawing writes no file of the user's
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
    for (const name of Object.keys(reply.files || {})) reply.files[name] = Received(reply.files[name]);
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

// A file the worker wrote, as a Blob: its bytes, or the parts handed on while it was written
// and the rest of them.
function Received(file) {
  if (!file.parts) return new Blob([file]);
  const sofar = Streams.get(file.partsOf);
  Streams.delete(file.partsOf);
  return new Blob(sofar ? [sofar, ...file.parts] : file.parts);
}

// Ends the worker and fails its jobs; the next job starts a new one with the files.
function StopWorker(reason) {
  if (worker) worker.terminate();
  worker = null;
  Streams.clear();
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
// Files the settings name that are not open yet: {name, role}, role one of the keys of Roles.
let needed = [];
// The file the glyph edits were imported from, and the --import options they were read with
// ([[option, value]]); null when they were not imported.
let imported = null;
const Roles = {font: 'the font', fallback: 'a fallback font', strings: 'a strings file',
  import: 'the table the glyphs were imported from'};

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
    const wanted = TakeNeeded(name, ['font', 'fallback']);
    if (wanted) {
      name = wanted.name;
      asFallback = wanted.role === 'fallback';
    }
    Files.set(name, bytes);
    Post('file', {name, bytes: bytes.slice()}).catch(ShowFailure);
    const list = asFallback ? FallbackFonts : MainFonts;
    if (!list.includes(name)) list.push(name);
    if (!asFallback && (!FieldValue('font-file') || wanted)) SetField('font-file', name);
  }
  ShowFonts();
  ShowNeeded();
  SettingsChanged();
}

function ShowFonts() {
  const list = $('font-list');
  list.replaceChildren();
  const entry = (name, role, fonts) => {
    const item = document.createElement('li');
    const label = document.createElement('span');
    label.textContent = role + ': ' + name;
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = 'Remove';
    remove.setAttribute('aria-label', 'Remove ' + role + ' ' + name);
    remove.addEventListener('click', () => {
      fonts.splice(fonts.indexOf(name), 1);
      if (!MainFonts.includes(name) && !FallbackFonts.includes(name)) Files.delete(name);
      if (FieldValue('font-file') === name) SetField('font-file', MainFonts[0] || '');
      ShowFonts();
      SettingsChanged();
    });
    item.append(label, ' ', remove);
    list.append(item);
  };
  for (const name of MainFonts) entry(name, 'font', MainFonts);
  for (const name of FallbackFonts) entry(name, 'fallback', FallbackFonts);
  // The font file setting offers the opened fonts, and the one the settings name.
  const select = Fields.get('font-file');
  if (select) {
    const current = select.value;
    select.replaceChildren(Option('', '(none)'));
    for (const name of MainFonts) select.append(Option(name, name));
    if (current && !MainFonts.includes(current)) select.append(Option(current, current + ' (not open)'));
    select.value = current;
  }
  const fallbacks = Fields.get('fallback-file');
  if (fallbacks) fallbacks.textContent = FallbackFonts.length ? FallbackFonts.join(', ') : '(none)';
  $('generate').disabled = running > 0 || !Table.length;
}

// The file the settings need under this base name in one of the roles; it is needed no more.
function TakeNeeded(name, roles) {
  const wanted = needed.find((n) => BaseName(n.name) === name && roles.includes(n.role));
  if (wanted) needed = needed.filter((n) => n !== wanted);
  return wanted;
}

// What the settings' values name that is not open: the font, the fallbacks (those open become
// the fallbacks), the strings files.
function NeedFiles(values) {
  needed = [];
  const font = values['font-file'];
  if (font && !Files.has(font)) needed.push({name: font, role: 'font'});
  FallbackFonts.splice(0);
  for (const name of values['fallback-file'] || []) {
    if (Files.has(name)) FallbackFonts.push(name);
    else needed.push({name, role: 'fallback'});
  }
  for (const name of values.strings || []) if (!Files.has(name)) needed.push({name, role: 'strings'});
}

// A file the settings no longer name is not needed.
function StillNamed(need) {
  if (need.role === 'font') return FieldValue('font-file') === need.name;
  if (need.role === 'strings') return FieldValue('strings').includes(need.name);
  return true;
}

function ShowNeeded() {
  $('project-needs').hidden = needed.length === 0;
  $('needs-list').textContent = needed.length
    ? 'These settings need files that are not open: ' +
      needed.map((n) => n.name + ' (' + Roles[n.role] + ')').join(', ') + '.'
    : '';
  $('needs-status').textContent = '';
}

// Files given for those the settings need, each taken for the need of its name.
async function OpenNeeded(files) {
  const strays = [];
  for (const file of files) {
    const wanted = needed.find((n) => BaseName(n.name) === SafeName(file.name));
    if (!wanted) strays.push(file.name);
    else if (wanted.role === 'strings') await AddStrings([file]);
    else if (wanted.role === 'import') await GiveImported(file);
    else await AddFiles([file], wanted.role === 'fallback');
  }
  if (strays.length) $('needs-status').textContent = strays.join(', ') + ': not among the files these settings need';
}

// True, and said, while files the settings need are not open: nothing is converted without them.
function LacksFiles(roles) {
  const lacking = needed.filter((n) => !roles || roles.includes(n.role));
  if (!lacking.length) return false;
  ClearResult();
  const item = document.createElement('li');
  item.className = 'error';
  item.textContent = 'Open the files these settings need first: ' + lacking.map((n) => n.name).join(', ');
  $('messages').append(item);
  return true;
}

// ---- Settings, from the option table ----------------------------------------------------------

const Fields = new Map(); // option name -> its input
let Table = [];

// What each setting is called on the page, and the task it belongs to.
const Labels = {
  'font-file': 'Font file', 'fallback-file': 'Fallback fonts', style: 'Style', size: 'Size in points',
  pixels: 'Size in pixels (instead of points)', bold: 'Bold', italic: 'Italic', underline: 'Underlined',
  strikeout: 'Struck out', charset: 'Code page', range: 'Codes to convert',
  map: 'Other characters in codes', mode: 'Bit layout', storage: 'Target memory', hinting: 'Hinting',
  threshold: 'Ink threshold (grey levels)', embolden: 'Thicken outlines (pixels)',
  glyphs: 'Glyphs drawn by hand', sample: 'Sample text', display: 'Display size (W x H)',
  zoom: 'Sample zoom', output: 'Table file name', symbol: 'Symbol name',
  preview: 'Picture file name (PNG)', strings: 'Strings files', 'strings-range': 'Codes for strings',
  placed: 'Codes placed for strings before',
  header: 'Header file name', 'pixel-grid': 'Size on the pixel grid', cell: 'Cell size (W x H)',
  description: 'Font line text', comment: 'Comment lines',
  'import-format': 'Format', 'import-cell': 'Cell (W x H)', 'import-layout': 'Layout of an array',
  'import-first': 'First code', 'import-columns': 'Columns of a picture', 'import-gap': 'Gap between cells',
  'import-threshold': 'Ink darker than',
};
const Groups = [
  ['Font', ['font-file', 'fallback-file', 'style', 'size', 'pixels', 'bold', 'italic', 'underline', 'strikeout', 'pixel-grid']],
  ['Characters', ['charset', 'range', 'map', 'strings', 'strings-range', 'placed']],
  ['Layout', ['mode', 'storage', 'cell']],
  ['Rendering', ['hinting', 'threshold', 'embolden']],
  ['Glyph edits', ['glyphs']],
  ['Sample', ['sample', 'display', 'zoom']],
  ['Output', ['output', 'symbol', 'preview', 'header', 'description', 'comment']],
];
// Settings a browser cannot honour: it has no installed families.
const LeftOut = ['font', 'fallback'];
// Settings that the permalink and the stored settings do not keep.
const NotKept = ['glyphs'];
const DefaultOutput = 'font.c';

function Option(value, text) {
  const option = document.createElement('option');
  option.value = value;
  option.textContent = text;
  return option;
}

// The choices of an option that takes only words, as the option table lists them.
function Choices(option) {
  return option.words && option.words.length && (option.min === null || option.min === undefined)
    ? option.words : null;
}

function LabelOf(option) {
  return Labels[option.name] || option.name.charAt(0).toUpperCase() + option.name.slice(1).replace(/-/g, ' ');
}

// The field of an option, kept in fields under its name; a change calls changed (soon: while typing).
function FieldFor(option, fields = Fields, changed = SettingsChanged) {
  const id = 'option-' + option.name;
  const label = document.createElement('label');
  label.htmlFor = id;
  const words = document.createElement('span');
  words.textContent = LabelOf(option);
  const flag = document.createElement('code');
  flag.className = 'flag';
  flag.textContent = '--' + option.name + (option.short ? ', -' + option.short : '');
  label.append(words, ' ', flag);
  let input;
  const choices = Choices(option);
  if (option.kind === 'flag') {
    input = document.createElement('input');
    input.type = 'checkbox';
  } else if (option.name === 'font-file') {
    input = document.createElement('select');
  } else if (option.name === 'fallback-file') {
    input = document.createElement('output'); // the fallback fonts opened
  } else if (choices) {
    input = document.createElement('select');
    input.append(Option('', option.default ? 'default (' + option.default + ')' : 'default'));
    for (const choice of choices) input.append(Option(choice, choice));
  } else if (option.repeat !== 'once' || option.kind === 'glyphs') {
    input = document.createElement('textarea');
    input.rows = 2;
    input.placeholder = option.value + ', one a line';
  } else {
    input = document.createElement('input');
    input.type = 'text';
    if (option.kind === 'whole' || option.kind === 'real') input.inputMode = option.kind === 'whole' ? 'numeric' : 'decimal';
    input.placeholder = option.default && option.default.length < 20 ? option.default : option.value;
  }
  input.id = id;
  input.name = option.name;
  input.dataset.kind = option.kind;
  const help = document.createElement('div');
  help.className = 'help';
  help.id = id + '-help';
  // A help that only says the label again is left out.
  const same = option.help.toLowerCase() === LabelOf(option).toLowerCase();
  help.textContent = same ? '' : option.help + (option.default && option.kind !== 'flag' ? ' (default ' + option.default + ')' : '');
  if (input.tagName !== 'OUTPUT') input.setAttribute('aria-describedby', help.id);
  else input.setAttribute('aria-labelledby', label.id = id + '-label');
  input.addEventListener('input', () => changed({soon: true}));
  input.addEventListener('change', () => changed());
  const block = document.createElement('div');
  block.className = 'option' + (option.kind === 'flag' ? ' flag-option' : '');
  if (option.kind === 'flag') block.append(input, label, help);
  else block.append(label, input, help);
  if (option.name === 'map') {
    const pick = document.createElement('button');
    pick.type = 'button';
    pick.id = 'pick-character';
    pick.textContent = 'Pick a character…';
    pick.addEventListener('click', OpenPicker);
    block.append(pick);
  }
  if (option.name === 'strings') block.append(StringsOpener());
  if (option.name === 'output') {
    input.addEventListener('change', () => {
      if (input.value.trim() === '-') input.value = DefaultOutput; // a download needs a file
    });
  }
  fields.set(option.name, input);
  return block;
}

// A button that opens strings files into the working folder and adds their names to the field.
function StringsOpener() {
  const picker = document.createElement('input');
  picker.type = 'file';
  picker.multiple = true;
  picker.accept = '.txt,.po,text/plain';
  picker.hidden = true;
  picker.id = 'open-strings-files';
  const open = document.createElement('button');
  open.type = 'button';
  open.id = 'open-strings';
  open.textContent = 'Open strings files…';
  open.addEventListener('click', () => picker.click());
  picker.addEventListener('change', () => AddStrings(picker.files).then(() => (picker.value = '')));
  const span = document.createElement('span');
  span.append(open, picker);
  return span;
}

// Strings files into the working folder, under the name the settings give them if they need
// them, added to the strings setting; a header is named beside the table when none is.
async function AddStrings(files) {
  const names = FieldValue('strings');
  for (const file of files) {
    const wanted = TakeNeeded(SafeName(file.name), ['strings']);
    const name = wanted ? wanted.name : SafeName(file.name);
    const bytes = new Uint8Array(await file.arrayBuffer());
    Files.set(name, bytes);
    Post('file', {name, bytes: bytes.slice()}).catch(ShowFailure);
    if (!names.includes(name)) names.push(name);
  }
  SetField('strings', names);
  if (!FieldValue('header'))
    SetField('header', (FieldValue('output') || DefaultOutput).replace(/\.[^./]*$/, '') + '.h');
  ShowNeeded();
  SettingsChanged();
}

function BuildForm(table) {
  Table = table.filter((option) => !LeftOut.includes(option.name));
  const form = $('options');
  form.replaceChildren();
  const placed = new Set();
  const groups = Groups.map(([title, names]) => [title, names.filter((n) => Table.some((o) => o.name === n))]);
  groups.push(['More', Table.map((o) => o.name).filter((n) => !Groups.some(([, names]) => names.includes(n)))]);
  for (const [title, names] of groups) {
    if (!names.length) continue;
    const set = document.createElement('fieldset');
    const legend = document.createElement('legend');
    legend.textContent = title;
    set.append(legend);
    for (const name of names) {
      set.append(FieldFor(Table.find((o) => o.name === name)));
      placed.add(name);
    }
    form.append(set);
  }
  // The command line lists the settings in the option table's order.
  Table = Table.filter((o) => placed.has(o.name));
  RestoreSettings();
  ShowFonts();
  ShowNeeded();
  ShowCommand();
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
  else if (input.tagName === 'TEXTAREA') {
    const lines = Array.isArray(value) ? value : [value];
    input.value = (input.dataset.kind === 'glyphs' ? lines.join(' ').split(/\s+/) : lines).join('\n');
  } else if (input.tagName === 'SELECT' && value && ![...input.options].some((o) => o.value === value)) {
    input.append(Option(value, name === 'font-file' ? value + ' (not open)' : value));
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

// The picture a sample needs when no picture file is named.
const SampleName = 'sample.png';

// What Generate runs: the settings, with the table's name and the sample's picture.
function RunArguments() {
  const overrides = {output: FieldValue('output') || DefaultOutput};
  if (FieldValue('sample') && !FieldValue('preview')) overrides.preview = SampleName;
  return Arguments(overrides);
}

// One argument as a POSIX shell reads it back.
function Quoted(arg) {
  return /^[A-Za-z0-9_@%+=:,./-]+$/.test(arg) ? arg : "'" + arg.replace(/'/g, "'\\''") + "'";
}

function ShowCommand() {
  $('command').textContent = ['raskelt-cli'].concat(RunArguments().map(Quoted)).join(' ');
}

// ---- Settings kept: the address's fragment and the browser's storage ---------------------------

const StoreKey = 'raskelt-settings';

// The settings as "name=value&..." (repeated names for lists), at their default left out.
function SettingsText() {
  const params = new URLSearchParams();
  for (const option of Table) {
    if (NotKept.includes(option.name)) continue;
    const value = FieldValue(option.name);
    if (value === false || value === '' || (Array.isArray(value) && !value.length)) continue;
    if (value === true) params.append(option.name, 'true');
    else if (Array.isArray(value)) for (const item of value) params.append(option.name, item);
    else if (!(option.name === 'output' && value === DefaultOutput)) params.append(option.name, value);
  }
  if (imported) {
    params.append('import', imported.name);
    for (const [option, value] of imported.choices) params.append(option, value);
  }
  return params.toString();
}

// Sets every field from the text (the others to their default) and asks for its font files.
function ApplySettingsText(text) {
  const params = new URLSearchParams(text);
  for (const option of Table) {
    if (NotKept.includes(option.name) || option.name === 'fallback-file') continue;
    const values = params.getAll(option.name);
    if (option.kind === 'flag') SetField(option.name, values[0] === 'true');
    else if (option.repeat !== 'once') SetField(option.name, values);
    else SetField(option.name, values.length ? values[0] : option.name === 'output' ? DefaultOutput : '');
  }
  // Glyph edits imported from a file are not kept: the file is asked for again, unless the
  // edits of the same import are still here.
  const before = JSON.stringify(imported);
  imported = params.get('import') ? {name: SafeName(params.get('import')),
    choices: ImportOptions.filter((o) => params.has(o.name)).map((o) => [o.name, params.get(o.name)])} : null;
  if (imported) for (const option of ImportOptions) SetImportChoice(option.name, params.get(option.name) || '');
  NeedFiles({'font-file': params.get('font-file'), 'fallback-file': params.getAll('fallback-file'),
    strings: params.getAll('strings')});
  if (imported && (JSON.stringify(imported) !== before || !FieldValue('glyphs')))
    needed.push({name: imported.name, role: 'import'});
}

function RestoreSettings() {
  let text = location.hash.replace(/^#/, '');
  if (!text) {
    try {
      text = localStorage.getItem(StoreKey) || '';
    } catch (error) {
      text = ''; // storage is off
    }
  }
  ApplySettingsText(text);
}

function KeepSettings() {
  const text = SettingsText();
  try {
    localStorage.setItem(StoreKey, text);
  } catch (error) {
    // storage is off or full: the address still holds them
  }
  history.replaceState(null, '', text ? '#' + text : location.pathname + location.search);
}

function ResetSettings() {
  try {
    localStorage.removeItem(StoreKey);
  } catch (error) {
    // storage is off
  }
  ApplySettingsText('');
  SetField('glyphs', []);
  if (MainFonts.length) SetField('font-file', MainFonts[0]);
  ShowFonts();
  ShowNeeded();
  SettingsChanged();
}

async function CopyText(text, what) {
  try {
    await navigator.clipboard.writeText(text);
    $('copy-status').textContent = what + ' copied';
  } catch (error) {
    $('copy-status').textContent = 'Cannot copy here: select the text and copy it';
  }
}

// ---- Results ----------------------------------------------------------------------------------

const Urls = [];
let tableBytes = null; // the table, or its first 64 KB when it is larger than ShownAtMost
let tableSize = 0;
const ShownLines = 40;
const ShownAtMost = 8e6; // bytes of a table the page shows or copies as text

// A result belongs to the settings and fonts it came from: any change takes it away.
function ClearResult() {
  for (const url of Urls.splice(0)) URL.revokeObjectURL(url);
  $('downloads').replaceChildren();
  $('messages').replaceChildren();
  $('report').textContent = '';
  $('hintings').replaceChildren();
  $('table-box').hidden = true;
  $('table-text').textContent = '';
  $('sample-picture').hidden = true;
  $('sample-image').removeAttribute('src');
  tableBytes = null;
}

let changeTimer = null;

// Every change of a setting: the result goes, the command line and the kept settings follow,
// the grid is drawn again.
function SettingsChanged(how) {
  ClearResult();
  if (needed.some((n) => !StillNamed(n))) {
    needed = needed.filter(StillNamed);
    ShowNeeded();
  }
  ShowCommand();
  clearTimeout(changeTimer);
  changeTimer = setTimeout(KeepSettings, how && how.soon ? 300 : 0);
  ScheduleGrid();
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

// The file's first bytes, at most limit of them.
async function Head(file, limit) {
  return new Uint8Array(await file.slice(0, limit).arrayBuffer());
}

function BlobUrl(file, type) {
  const url = URL.createObjectURL(new Blob([file], {type}));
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
  if (/\.h$/i.test(name))
      return 'text/x-chdr';
  return 'text/x-csrc';
}

// The first lines of the table, or all of it, as text.
function ShowTable(all) {
  const bytes = tableBytes;
  $('table-box').hidden = !bytes;
  if (!bytes) return;
  const decoder = new TextDecoder('latin1');
  const large = tableSize > ShownAtMost;
  let text;
  if (all && !large) text = decoder.decode(bytes);
  else {
    text = decoder.decode(bytes.subarray(0, Math.min(bytes.length, 64 * 1024)));
    text = text.split('\n').slice(0, ShownLines).join('\n');
  }
  $('table-text').textContent = text;
  const shownAll = text.length === bytes.length;
  $('table-all').hidden = shownAll || large;
  $('copy-table').disabled = large;
  $('table-note').textContent = large
    ? 'The table is ' + (tableSize / 1e6).toFixed(0) + ' MB: download it to see the rest.'
    : shownAll ? '' : 'The first ' + ShownLines + ' lines.';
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
  if (LacksFiles()) return;
  ClearResult();
  const args = RunArguments();
  const output = args[args.indexOf('--output') + 1];
  const preview = args.includes('--preview') ? args[args.indexOf('--preview') + 1] : '';
  const expected = [output, preview, FieldValue('header')].filter((n) => n && n !== '-');
  try {
    const result = await Job('run', {args, expected});
    ShowLines(result.lines, result.status);
    for (const name of expected)
      if (result.files[name]) $('downloads').append(Download(name, result.files[name], TypeOf(name)));
    if (result.files[output]) {
      // A large table lives on in its download only; the page keeps its first lines.
      tableSize = result.files[output].size;
      tableBytes = await Head(result.files[output], tableSize > ShownAtMost ? 64 * 1024 : tableSize);
      ShowTable(false);
    }
    if (preview && result.files[preview] && FieldValue('sample')) {
      $('sample-image').src = BlobUrl(result.files[preview], 'image/png');
      $('sample-picture').hidden = false;
    }
    if (result.status === 0) {
      await RefreshGrid();
      await RefreshSamples();
    }
  } catch (error) {
    ShowFailure(error);
  }
}

async function ExportProject() {
  if (LacksFiles(['import'])) return; // the project would lack the glyphs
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

// The settings of a project file, as RaskeltProjectOptions gives them; null, and said, when it
// cannot be read.
async function ProjectValues(file) {
  const reply = await Post('project', {text: new Uint8Array(await file.arrayBuffer())});
  if (!reply.values.error) return reply.values;
  ShowLines(['raskelt-cli: ' + reply.values.error], 2);
  return null;
}

async function ImportProject(file) {
  try {
    const values = await ProjectValues(file);
    if (values) ApplyProject(values, null);
  } catch (error) {
    ShowFailure(error);
  }
}

// Every setting from the project's values (those it lacks at their default); from: the import
// they came from, or null.
function ApplyProject(values, from) {
  for (const option of Table) {
    // The file to download keeps its name unless the project names one.
    if (option.name === 'fallback-file' || (option.name === 'output' && !(option.name in values))) continue;
    SetField(option.name, option.name in values ? values[option.name] : option.kind === 'flag' ? false : '');
  }
  imported = from;
  NeedFiles(values);
  const font = values['font-file'];
  if (font && Files.has(font) && !MainFonts.includes(font)) MainFonts.push(font);
  ShowFonts();
  if (font) SetField('font-file', font);
  ShowNeeded();
  SettingsChanged();
}

// ---- The glyph grid: 224 cells made once, each kept in its place --------------------------------

const First = 0x20;
const Last = 0xff;
const Columns = 16;
const Cells = new Map(); // code -> {cell, canvas}
let gridTimer = null;
let grid = null;       // the last grid the worker drew
let cursor = 0x41;     // the code the keyboard is at
let anchor = null;     // where a Shift selection started
let selecting = null;  // {from, to} while dragging

function Hex(code) {
  return '0x' + code.toString(16).toUpperCase().padStart(2, '0');
}

function BuildGrid() {
  const box = $('grid');
  for (let top = First; top <= Last; top += Columns) {
    const row = document.createElement('div');
    row.setAttribute('role', 'row');
    row.className = 'grid-row';
    for (let code = top; code < top + Columns; ++code) {
      const cell = document.createElement('div');
      cell.className = 'cell';
      cell.id = 'cell-' + code;
      cell.dataset.code = code;
      cell.setAttribute('role', 'gridcell');
      cell.setAttribute('aria-selected', 'false');
      const label = document.createElement('span');
      label.className = 'code';
      label.textContent = Hex(code);
      const canvas = document.createElement('canvas');
      canvas.width = 1;
      canvas.height = 1;
      canvas.hidden = true;
      cell.append(label, canvas);
      row.append(cell);
      Cells.set(code, {cell, canvas});
    }
    box.append(row);
  }
  box.setAttribute('aria-activedescendant', 'cell-' + cursor);
  MarkCursor();
}

function ScheduleGrid() {
  clearTimeout(gridTimer);
  gridTimer = setTimeout(() => {
    // Glyphs still to be imported again are not drawn from the font in their place.
    if (running === 0 && FieldValue('font-file') && Files.has(FieldValue('font-file')) &&
        !needed.some((n) => n.role === 'import')) RefreshGrid();
  }, 400);
}

function CellNotes(glyph) {
  const notes = [];
  if (glyph.missing) notes.push('missing: drawn as the missing glyph');
  if (glyph.cut) notes.push('ink cut at the ' + glyph.cut + ' edge');
  if (glyph.mapped) notes.push('mapped');
  if (glyph.fallback) notes.push('from ' + glyph.fallback);
  if (glyph.edited) notes.push('edited');
  return notes;
}

function CharacterOf(glyph) {
  return glyph && glyph.char ? glyph.char + ' ' + String.fromCodePoint(parseInt(glyph.char.slice(2), 16)) : '';
}

async function RefreshGrid() {
  let reply;
  try {
    reply = await Post('grid', {args: Arguments({output: FieldValue('output') || DefaultOutput, preview: '', sample: ''})});
  } catch (error) {
    ShowFailure(error);
    return;
  }
  if (reply.grid.error) {
    $('grid-font').textContent = 'raskelt-cli: ' + reply.grid.error;
    return;
  }
  grid = reply.grid;
  const drawn = grid.glyphs.length > 0 && grid.glyphs[0].rows.length > 0;
  // A glyph is drawn at most as wide as sixteen fit in the grid's box (at least 24 screen
  // pixels, at most 64); small glyphs are magnified by whole pixels.
  const room = Math.max(24, Math.min(64, Math.floor($('grid').parentElement.clientWidth / Columns) - 12));
  const side = Math.max(grid.width, grid.height, 1);
  const scale = Math.max(1, Math.min(4, Math.floor(room / side)));
  const shrink = Math.min(1, room / side);
  for (const glyph of grid.glyphs) {
    const place = Cells.get(glyph.code);
    if (!place) continue;
    const {cell, canvas} = place;
    cell.classList.toggle('outside', glyph.code < grid.first || glyph.code > grid.last);
    for (const mark of ['missing', 'cut', 'mapped', 'fallback', 'edited']) cell.classList.toggle(mark, !!glyph[mark]);
    // A code outside the range is shown in the cell the range would have with it added.
    const width = glyph.width ?? grid.width;
    const height = glyph.height ?? grid.height;
    canvas.hidden = !drawn;
    if (drawn) {
      canvas.width = width || 1;
      canvas.height = height || 1;
      canvas.style.width = Math.max(1, Math.round(width * scale * shrink)) + 'px';
      canvas.style.height = Math.max(1, Math.round(height * scale * shrink)) + 'px';
      const context = canvas.getContext('2d');
      const image = context.createImageData(canvas.width, canvas.height);
      glyph.rows.forEach((row, y) => {
        for (let x = 0; x < row.length; ++x) {
          const at = (y * canvas.width + x) * 4;
          const ink = row[x] === '1' ? 0 : 255;
          image.data[at] = image.data[at + 1] = image.data[at + 2] = ink;
          image.data[at + 3] = 255;
        }
      });
      context.putImageData(image, 0, 0);
    }
    const notes = CellNotes(glyph);
    const bits = glyph.rows.map((row) => row.replace(/1/g, '#').replace(/0/g, '.')).join('\n');
    const character = CharacterOf(glyph);
    cell.title = Hex(glyph.code) + (character ? ' ' + character : '') + ', ' + width + ' x ' + height +
      ' pixels' + (notes.length ? '\n' + notes.join('; ') : '') + (bits ? '\n' + bits : '');
    cell.setAttribute('aria-label', Hex(glyph.code) + (character ? ' ' + character : '') + (notes.length ? ', ' + notes.join(', ') : ''));
  }
  $('grid-font').textContent =
    'Font: ' + grid.font + ', ' + grid.width + ' x ' + grid.height + ' pixel cell' +
    (drawn ? '' : ' (too large to draw here)');
  MarkRange();
  MarkCursor();
}

function CellCode(target) {
  const cell = target.closest && target.closest('.cell');
  return cell ? Number(cell.dataset.code) : null;
}

// The range setting as two codes.
function RangeCodes() {
  const text = FieldValue('range');
  if (!text) return [First, Last];
  const parts = text.split(/-|\.\./).map((p) => Number(p.trim()));
  if (parts.some((p) => !Number.isInteger(p))) return [First, Last];
  return [parts[0], parts.length > 1 ? parts[1] : parts[0]];
}

function MarkSelection(low, high) {
  for (const [code, {cell}] of Cells) {
    const on = code >= low && code <= high;
    cell.classList.toggle('selected', on);
    cell.setAttribute('aria-selected', on ? 'true' : 'false');
  }
}

function MarkRange() {
  const [low, high] = RangeCodes();
  MarkSelection(low, high);
}

function MarkCursor() {
  for (const [code, {cell}] of Cells) cell.classList.toggle('cursor', code === cursor);
  $('grid').setAttribute('aria-activedescendant', 'cell-' + cursor);
  const glyph = grid && grid.glyphs.find((g) => g.code === cursor);
  const character = CharacterOf(glyph);
  $('cursor-note').textContent = Hex(cursor) + (character ? ' ' + character : '') +
    (glyph && CellNotes(glyph).length ? ': ' + CellNotes(glyph).join('; ') : '');
  const place = Cells.get(cursor);
  if (place && document.activeElement === $('grid')) place.cell.scrollIntoView({block: 'nearest', inline: 'nearest'});
}

function ChooseRange(low, high) {
  SetField('range', low === First && high === Last ? '' : low === high ? Hex(low) : Hex(low) + '-' + Hex(high));
  MarkSelection(low, high);
  SettingsChanged();
}

function GridKey(event) {
  const steps = {ArrowLeft: -1, ArrowRight: 1, ArrowUp: -Columns, ArrowDown: Columns};
  let to = null;
  if (event.key in steps) to = cursor + steps[event.key];
  else if (event.key === 'Home') to = First;
  else if (event.key === 'End') to = Last;
  else if (event.key === 'Enter' || event.key === ' ') {
    event.preventDefault();
    if (event.key === 'Enter') OpenEditor(cursor);
    else ChooseRange(cursor, cursor);
    return;
  }
  if (to === null) return;
  event.preventDefault();
  const from = cursor;
  cursor = Math.max(First, Math.min(Last, to));
  // Shift+arrows choose the codes from where the first of them started.
  if (event.shiftKey) {
    if (anchor === null) anchor = from;
    ChooseRange(Math.min(anchor, cursor), Math.max(anchor, cursor));
  } else anchor = null;
  MarkCursor();
}

// ---- The pixel editor: a glyph drawn by hand, kept as an edit of the settings ------------------

// The glyph being drawn as rows of # and .; each change is one of the core's bit operations, run
// in the worker one after the other.
const Editor = {code: 0, width: 0, height: 0, rows: [], undo: [], redo: [], x: 0, y: 0, pixel: 8,
  queue: Promise.resolve()};

// The edits of the settings: code -> rows of # and .
function EditsOf() {
  const edits = new Map();
  const text = FieldValue('glyphs');
  for (const item of text ? text.split(' ') : []) {
    const [code, rows] = item.split('=');
    if (code && rows !== undefined) edits.set(Number(code), rows.split('/'));
  }
  return edits;
}

function SetEdits(edits) {
  const lines = [...edits.keys()].sort((a, b) => a - b).map((code) => Hex(code) + '=' + edits.get(code).join('/'));
  SetField('glyphs', lines);
  SettingsChanged();
}

function OpenEditor(code) {
  if (!grid || !grid.glyphs.length || !grid.glyphs[0].rows.length) {
    $('cursor-note').textContent = 'Open a font first; glyphs larger than 160 pixels are not drawn here.';
    return;
  }
  const glyph = grid.glyphs.find((g) => g.code === code);
  Editor.code = code;
  Editor.width = glyph.width ?? grid.width;
  Editor.height = glyph.height ?? grid.height;
  Editor.rows = glyph.rows.map((row) => row.replace(/1/g, '#').replace(/0/g, '.'));
  Editor.undo = [];
  Editor.redo = [];
  Editor.x = 0;
  Editor.y = 0;
  Editor.pixel = Math.max(3, Math.min(24, Math.floor(Math.min(340, window.innerWidth - 60) / Math.max(1, Editor.width))));
  const character = CharacterOf(glyph);
  $('editor-title').textContent = 'Glyph ' + Hex(code) + (character ? ' ' + character : '') +
    ', ' + Editor.width + ' x ' + Editor.height + ' pixels';
  DrawEditor();
  $('editor').showModal();
  $('editor-canvas').focus();
}

function InkAt(x, y) {
  return Editor.rows[y] !== undefined && Editor.rows[y][x] === '#';
}

function DrawEditor() {
  const canvas = $('editor-canvas');
  const p = Editor.pixel;
  canvas.width = Editor.width * p + 1;
  canvas.height = Editor.height * p + 1;
  const context = canvas.getContext('2d');
  const dark = matchMedia('(prefers-color-scheme: dark)').matches;
  context.fillStyle = dark ? '#222' : '#fff';
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = dark ? '#eee' : '#000';
  for (let y = 0; y < Editor.height; ++y)
    for (let x = 0; x < Editor.width; ++x)
      if (InkAt(x, y)) context.fillRect(x * p, y * p, p, p);
  if (p >= 4) {
    context.strokeStyle = dark ? '#555' : '#ccc';
    context.lineWidth = 1;
    context.beginPath();
    for (let x = 0; x <= Editor.width; ++x) {
      context.moveTo(x * p + 0.5, 0);
      context.lineTo(x * p + 0.5, canvas.height);
    }
    for (let y = 0; y <= Editor.height; ++y) {
      context.moveTo(0, y * p + 0.5);
      context.lineTo(canvas.width, y * p + 0.5);
    }
    context.stroke();
  }
  context.strokeStyle = '#d33';
  context.lineWidth = 2;
  context.strokeRect(Editor.x * p + 1, Editor.y * p + 1, p - 1, p - 1);
  $('editor-undo').disabled = !Editor.undo.length;
  $('editor-redo').disabled = !Editor.redo.length;
  $('editor-status').textContent = 'Pixel ' + Editor.x + ', ' + Editor.y + ': ' + (InkAt(Editor.x, Editor.y) ? 'ink' : 'blank');
}

// Runs the step after those before it.
function Queued(step) {
  Editor.queue = Editor.queue.then(step).catch((error) => {
    $('editor-status').textContent = String(error && error.message ? error.message : error);
  });
  return Editor.queue;
}

// One of the core's operations on the glyph (see RaskeltEditGlyph), undoable; run it queued.
async function ApplyEdit(operation) {
  const reply = await Post('edit', {edit: Object.assign({rows: Editor.rows}, operation)});
  if (reply.result.error) throw new Error(reply.result.error);
  Editor.undo.push(Editor.rows);
  Editor.redo = [];
  Editor.rows = reply.result.rows;
  DrawEditor();
}

function EditBits(operation) {
  return Queued(() => ApplyEdit(operation));
}

// The pixel swapped between ink and blank, as it is when the step runs.
function TogglePixel(x, y) {
  return ApplyEdit({op: 'set', x, y, ink: !InkAt(x, y)});
}

// Undo: UndoEdit('undo', 'redo'); redo: UndoEdit('redo', 'undo'). The stacks are looked up when
// the step runs, after the edits queued before it.
function UndoEdit(fromName, toName) {
  return Queued(() => {
    const from = Editor[fromName];
    const to = Editor[toName];
    if (!from.length) return;
    to.push(Editor.rows);
    Editor.rows = from.pop();
    DrawEditor();
  });
}

function EditorKey(event) {
  const key = event.key.toLowerCase();
  if ((event.ctrlKey || event.metaKey) && key === 'z') {
    event.preventDefault();
    if (event.shiftKey) UndoEdit('redo', 'undo');
    else UndoEdit('undo', 'redo');
    return;
  }
  if ((event.ctrlKey || event.metaKey) && key === 'y') {
    event.preventDefault();
    UndoEdit('redo', 'undo');
    return;
  }
  if (event.target !== $('editor-canvas')) return;
  const steps = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
  if (event.key in steps) {
    event.preventDefault();
    const [dx, dy] = steps[event.key];
    // Alt+arrows move the whole glyph, arrows the pixel cursor.
    if (event.altKey) {
      EditBits({op: 'shift', dx, dy});
      return;
    }
    Queued(() => {
      Editor.x = Math.max(0, Math.min(Editor.width - 1, Editor.x + dx));
      Editor.y = Math.max(0, Math.min(Editor.height - 1, Editor.y + dy));
      DrawEditor();
    });
  } else if (event.key === ' ' || event.key === 'Enter') {
    event.preventDefault();
    Queued(() => TogglePixel(Editor.x, Editor.y));
  }
}

function SaveEditor() {
  Queued(() => {
    const edits = EditsOf();
    edits.set(Editor.code, Editor.rows);
    $('editor').close();
    SetEdits(edits);
  });
}

function StartEditor() {
  const canvas = $('editor-canvas');
  canvas.addEventListener('mousedown', (event) => {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) / Editor.pixel);
    const y = Math.floor((event.clientY - box.top) / Editor.pixel);
    if (x < 0 || y < 0 || x >= Editor.width || y >= Editor.height) return;
    Queued(() => {
      Editor.x = x;
      Editor.y = y;
      return TogglePixel(x, y);
    });
  });
  $('editor').addEventListener('keydown', EditorKey);
  $('editor-undo').addEventListener('click', () => UndoEdit('undo', 'redo'));
  $('editor-redo').addEventListener('click', () => UndoEdit('redo', 'undo'));
  $('editor-invert').addEventListener('click', () => EditBits({op: 'invert'}));
  $('editor-clear').addEventListener('click', () => EditBits({op: 'clear'}));
  for (const [id, dx, dy] of [['editor-left', -1, 0], ['editor-right', 1, 0], ['editor-up', 0, -1], ['editor-down', 0, 1]])
    $(id).addEventListener('click', () => EditBits({op: 'shift', dx, dy}));
  $('editor-font').addEventListener('click', () => {
    const edits = EditsOf();
    edits.delete(Editor.code);
    $('editor').close();
    SetEdits(edits);
  });
  $('editor-save').addEventListener('click', SaveEditor);
  $('editor-close').addEventListener('click', () => $('editor').close());
  $('editor').addEventListener('close', () => $('grid').focus());
}

// ---- The character picker for map entries ------------------------------------------------------

let picked = null; // the code point chosen
let found = [];    // [{point, name}] the search gave
let searchTimer = null;

function PointText(point) {
  return 'U+' + point.toString(16).toUpperCase().padStart(4, '0');
}

// Asks the core for the characters a name, a code point or the characters themselves give.
async function Search() {
  const text = $('picker-search').value.trim();
  const characters = [...text];
  const literal = characters.length <= 2 && !/^[0-9A-Za-z+]+$/.test(text);
  const queries = literal ? characters.map((ch) => PointText(ch.codePointAt(0))) : [text];
  found = [];
  for (const query of queries) {
    if (!query) continue;
    const reply = await Post('find', {query});
    if (Array.isArray(reply.found)) found.push(...reply.found);
  }
  if (!found.some((f) => f.point === picked)) picked = found.length ? found[0].point : null;
  ShowFound();
}

function ShowFound() {
  const list = $('picker-results');
  list.replaceChildren();
  for (const {point, name} of found) {
    const item = document.createElement('li');
    item.setAttribute('role', 'option');
    item.id = 'found-' + point;
    item.dataset.point = point;
    item.textContent = String.fromCodePoint(point) + '  ' + PointText(point) + (name ? ' ' + name : '');
    item.setAttribute('aria-selected', point === picked ? 'true' : 'false');
    list.append(item);
  }
  if (picked !== null) {
    list.setAttribute('aria-activedescendant', 'found-' + picked);
    $('found-' + picked).scrollIntoView({block: 'nearest'});
  } else list.removeAttribute('aria-activedescendant');
  $('picker-add').disabled = picked === null;
  $('picker-count').textContent = found.length ? found.length + ' found' : 'none found';
}

function OpenPicker() {
  $('picker-code').value = Hex(cursor >= 0x80 ? cursor : 0x80);
  $('picker-search').value = '';
  picked = null;
  found = [];
  ShowFound();
  $('picker').showModal();
  $('picker-search').focus();
}

function AddPicked() {
  if (picked === null) return;
  const code = $('picker-code').value.trim() || '0x80';
  const maps = FieldValue('map');
  maps.push(code + '=' + PointText(picked));
  SetField('map', maps);
  $('picker').close();
  SettingsChanged();
}

function StartPicker() {
  $('picker-search').addEventListener('input', () => {
    clearTimeout(searchTimer);
    searchTimer = setTimeout(() => Search().catch(ShowFailure), 250);
  });
  $('picker-results').addEventListener('click', (event) => {
    const item = event.target.closest('li');
    if (!item) return;
    picked = Number(item.dataset.point);
    ShowFound();
  });
  $('picker-results').addEventListener('keydown', (event) => {
    const at = found.findIndex((f) => f.point === picked);
    if ((event.key === 'ArrowDown' || event.key === 'ArrowUp') && found.length) {
      event.preventDefault();
      picked = found[Math.max(0, Math.min(found.length - 1, at + (event.key === 'ArrowDown' ? 1 : -1)))].point;
      ShowFound();
    } else if (event.key === 'Enter') {
      event.preventDefault();
      AddPicked();
    }
  });
  $('picker-add').addEventListener('click', AddPicked);
  $('picker-close').addEventListener('click', () => $('picker').close());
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
    caption.textContent = 'Hinting ' + choice;
    figure.append(caption);
    if (result.files[name]) {
      const image = document.createElement('img');
      image.alt = 'The sample with hinting ' + choice;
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

// A file picker opened from a real button, so that the keyboard reaches it.
function PickerButton(button, input) {
  $(button).addEventListener('click', () => $(input).click());
}

function Start() {
  if (location.protocol === 'file:') {
    $('served-note').hidden = false;
    return;
  }
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  BuildGrid();
  StartEditor();
  StartPicker();
  Post('options').then((reply) => {
    BuildImportChoices(reply.importOptions); // first: the kept settings may name an import
    BuildForm(reply.options);
  }).catch(ShowFailure);
  Post('run', {args: ['--version'], expected: []}).then((reply) => {
    $('version').textContent = reply.stdout.replace(/^raskelt-cli /, '').trim();
  }).catch(() => {});

  PickerButton('open-fonts-button', 'open-fonts');
  PickerButton('open-fallbacks-button', 'open-fallbacks');
  PickerButton('import-project-button', 'import-project');
  $('open-fonts').addEventListener('change', (e) => AddFiles(e.target.files, false).then(() => (e.target.value = '')));
  $('open-fallbacks').addEventListener('change', (e) => AddFiles(e.target.files, true).then(() => (e.target.value = '')));
  $('import-project').addEventListener('change', (e) => {
    if (e.target.files[0]) ImportProject(e.target.files[0]).then(() => (e.target.value = ''));
  });
  $('export-project').addEventListener('click', ExportProject);
  PickerButton('open-needed-button', 'open-needed');
  $('open-needed').addEventListener('change', (e) => OpenNeeded(e.target.files).then(() => (e.target.value = '')));
  $('reset').addEventListener('click', ResetSettings);
  $('copy-link').addEventListener('click', () => {
    KeepSettings();
    CopyText(location.href, 'Link');
  });
  $('copy-command').addEventListener('click', () => CopyText($('command').textContent, 'Command line'));
  $('table-all').addEventListener('click', () => ShowTable(true));
  $('copy-table').addEventListener('click', () => {
    if (tableBytes) CopyText(new TextDecoder('latin1').decode(tableBytes), 'Table');
  });
  $('generate').addEventListener('click', Generate);
  $('cancel').addEventListener('click', () => StopWorker('cancelled'));
  window.addEventListener('hashchange', () => {
    if (location.hash.replace(/^#/, '') === SettingsText()) return;
    ApplySettingsText(location.hash.replace(/^#/, ''));
    ShowFonts();
    ShowNeeded();
    SettingsChanged();
  });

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

  const box = $('grid');
  box.addEventListener('keydown', GridKey);
  box.addEventListener('focus', MarkCursor);
  box.addEventListener('mousedown', (e) => {
    const code = CellCode(e.target);
    if (code === null) return;
    e.preventDefault();
    box.focus();
    cursor = code;
    selecting = {from: code, to: code};
    MarkSelection(code, code);
    MarkCursor();
  });
  box.addEventListener('mouseover', (e) => {
    const code = CellCode(e.target);
    if (selecting && code !== null) {
      selecting.to = code;
      MarkSelection(Math.min(selecting.from, code), Math.max(selecting.from, code));
    }
  });
  box.addEventListener('dblclick', (e) => {
    const code = CellCode(e.target);
    if (code !== null) OpenEditor(code);
  });
  // A drag chooses the range; a click only moves to the cell.
  window.addEventListener('mouseup', () => {
    if (!selecting) return;
    const low = Math.min(selecting.from, selecting.to);
    const high = Math.max(selecting.from, selecting.to);
    selecting = null;
    if (low !== high) ChooseRange(low, high);
    else MarkRange();
  });

  const zoom = $('sample-zoom');
  for (let z = 1; z <= 8; ++z) zoom.append(Option(String(z), z + ' x'));
  zoom.value = '2';
  zoom.addEventListener('change', () => document.querySelectorAll('#hintings img').forEach(ZoomImage));
}

Start();
