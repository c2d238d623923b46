// Drives the built site in headless Chromium from a server on 127.0.0.1: opens fonts, sets
// options, generates, and checks the downloads against raskelt-cli's files.
// Usage: node browser.js SITE NATIVE_CLI FIXTURES [SCREENSHOT.png]
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {chromium} = require('playwright-core');
const {Serve} = require('./serve.js');

const [site, native, fixtures, screenshot] = process.argv.slice(2).map((a) => path.resolve(a));
const DejaVu = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';


// Runs raskelt-cli in a folder holding the fonts under the page's names; gives the files.
function Native(work, fonts, args, outputs) {
  fs.rmSync(work, {recursive: true, force: true});
  fs.mkdirSync(work, {recursive: true});
  for (const [name, from] of fonts) fs.copyFileSync(from, path.join(work, name));
  for (const name of outputs) fs.mkdirSync(path.dirname(path.join(work, name)), {recursive: true});
  execFileSync(native, args, {cwd: work, stdio: ['ignore', 'ignore', 'pipe']});
  return outputs.map((name) => fs.readFileSync(path.join(work, name)));
}

// The site's worker with a held step: a conversion whose table is named Held stops at the first
// progress it tells (the table begun, not all written) until the test's server answers its
// request for /hold, which it does when the test releases it.
const Held = 'held.c';
const HeldStep = `
(() => {
  const handle = self.onmessage;
  const post = self.postMessage.bind(self);
  let job = null;
  self.onmessage = (event) => {
    job = event.data;
    handle(event);
  };
  self.postMessage = (message, transfer) => {
    post(message, transfer);
    if (job && job.type === 'run' && job.args.includes('${Held}') && message.total > message.done) {
      job = null;
      const request = new XMLHttpRequest();
      request.open('GET', '/hold', false);
      request.send();
    }
  };
})();
`;

// Serves the held worker and holds its requests: Next() resolves once a conversion is held,
// Release() lets it go on.
function Holder() {
  let arrived = () => {};
  let held = null;
  return {
    routes: {
      '/worker.js': (request, response) => {
        response.writeHead(200, {'Content-Type': 'text/javascript'});
        response.end(fs.readFileSync(path.join(site, 'worker.js'), 'utf8') + HeldStep);
      },
      '/hold': (request, response) => {
        held = response;
        arrived();
      },
    },
    // A conversion that never comes to its first step fails the test, after a minute.
    Next: () => new Promise((resolve, reject) => {
      const late = setTimeout(() => reject(new Error('no conversion was held')), 60000);
      arrived = () => {
        clearTimeout(late);
        resolve();
      };
    }),
    Release: () => {
      if (held) held.end();
      held = null;
    },
  };
}

let failures = 0;
function Check(ok, what) {
  if (!ok) {
    failures += 1;
    console.error('web browser: FAILED: ' + what);
  }
}

async function Downloaded(page, name) {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.click(`#downloads a[download="${name}"]`),
  ]);
  return fs.readFileSync(await download.path());
}

async function Generate(page) {
  await page.evaluate(() => document.getElementById('downloads').replaceChildren());
  await page.click('#generate');
  await page.waitForSelector('#downloads a', {timeout: 60000}).catch(async (error) => {
    throw new Error(error.message + '\nmessages: ' + await page.textContent('#messages'));
  });
}

async function Main() {
  const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'raskelt-web-'));
  // A font whose family and file name are markup: they must show as text.
  const markup = '<img src=x onerror=alert(1)>';
  const hostile = path.join(temp, markup + '.bdf');
  fs.writeFileSync(hostile, fs.readFileSync(path.join(fixtures, 'raskelt-test-12.bdf'), 'latin1')
    .replace(/^FAMILY_NAME .*$/m, `FAMILY_NAME "${markup}"`), 'latin1');

  const hold = Holder();
  const server = await Serve(site, hold.routes);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium-headless-shell',
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []});
  const page = await browser.newPage({acceptDownloads: true, viewport: {width: 1280, height: 1400}});
  const problems = [];
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push('console: ' + message.text());
  });
  page.on('dialog', (dialog) => {
    problems.push('a dialog opened: ' + dialog.message());
    dialog.dismiss();
  });
  await page.goto(url);
  await page.waitForSelector('#option-size');

  // Every setting of the option table is on the page, and every choice of an import beside the
  // import's button.
  const names = await page.$$eval('#options [name]', (inputs) => inputs.map((i) => i.name));
  const choices = await page.$$eval('#import-choices [name]', (inputs) => inputs.map((i) => i.name));
  const help = execFileSync(native, ['--help']).toString();
  for (const [, name] of help.matchAll(/^ +(?:-., )?--([a-z-]+)/gm)) {
    // Commands and what they take are no settings; families do not exist in a browser.
    if (name.startsWith('import-')) Check(choices.includes(name), 'the import has --' + name);
    else if (!['project', 'save-project', 'depfile', 'list-fonts', 'help', 'version', 'font', 'fallback', 'check',
      'import'].includes(name))
      Check(names.includes(name), 'the page has --' + name);
  }
  Check(await page.$$eval('#option-import-layout option', (options) => options.map((o) => o.value).join()) ===
        ',landscape,portrait,rows-lsb,columns-msb', 'the layouts of an array as the option table names them');

  // A font, a few settings, generate: the table and the preview equal raskelt-cli's.
  await page.setInputFiles('#open-fonts', DejaVu);
  await page.fill('#option-size', '14');
  await page.selectOption('#option-mode', 'portrait');
  await page.selectOption('#option-storage', 'root');
  await page.selectOption('#option-charset', 'central-european');
  await page.fill('#option-map', '0x80-0x83=U+2190');
  await page.fill('#option-preview', 'font.png');
  await Generate(page);
  const table = await Downloaded(page, 'font.c');
  const picture = await Downloaded(page, 'font.png');
  const [nativeTable, nativePicture] = Native(path.join(temp, 'a'), [['DejaVuSans.ttf', DejaVu]],
    ['--font-file', 'DejaVuSans.ttf', '-s', '14', '--charset', 'central-european', '-m', 'portrait',
      '-t', 'root', '--map', '0x80-0x83=U+2190', '-o', 'font.c', '--preview', 'font.png'], ['font.c', 'font.png']);
  Check(table.equals(nativeTable), 'the downloaded font.c equals raskelt-cli\'s');
  Check(picture.equals(nativePicture), 'the downloaded font.png equals raskelt-cli\'s');
  const report = await page.textContent('#report');
  Check(/wrote font\.c: \d+ x \d+ pixel cell, 224 glyphs/.test(report), 'the size report: ' + report);
  await page.waitForSelector('#grid .cell');
  Check(await page.$$eval('#grid .cell', (cells) => cells.length) === 224, 'the grid has 224 cells');
  Check(await page.$$eval('#grid .cell.mapped', (cells) => cells.length) === 4, 'four mapped cells');
  Check(await page.$$eval('#grid .cell.missing', (cells) => cells.length) >= 1, 'a missing cell');
  const tooltip = await page.getAttribute('#grid .cell[data-code="65"]', 'title');
  Check(/^0x41 U\+0041 A, \d+ x \d+ pixels\n[#.\n]+$/.test(tooltip), 'the bits of A: ' + tooltip);
  await page.waitForSelector('#hintings img');
  Check(await page.$$eval('#hintings img', (images) => images.length) === 3, 'three hintings');
  if (screenshot) await page.screenshot({path: screenshot, fullPage: true});

  // Edits typed one a line are all written, as one --glyphs of raskelt-cli.
  await page.fill('#option-preview', '');
  await page.fill('#option-glyphs', '0x41=##/##\n0x42=#./.#\n0x43=.#/#.');
  await Generate(page);
  const [nativeEdited] = Native(path.join(temp, 'g'), [['DejaVuSans.ttf', DejaVu]],
    ['--font-file', 'DejaVuSans.ttf', '-s', '14', '--charset', 'central-european', '-m', 'portrait',
      '-t', 'root', '--map', '0x80-0x83=U+2190', '--glyphs', '0x41=##/## 0x42=#./.# 0x43=.#/#.',
      '-o', 'font.c'], ['font.c']);
  Check((await Downloaded(page, 'font.c')).equals(nativeEdited), 'three edits on three lines are all written');
  await page.waitForFunction(() => document.querySelectorAll('#grid .cell.edited').length === 3);
  await page.fill('#option-glyphs', '');

  // A result belongs to its settings: a changed setting takes the old download away.
  await page.selectOption('#option-mode', 'landscape');
  Check(await page.$$eval('#downloads a', (links) => links.length) === 0, 'no download after the mode changed');
  Check(await page.textContent('#report') === '', 'no report after the mode changed');
  await page.selectOption('#option-mode', 'portrait');

  // Dragging across the grid chooses the range.
  // The grid may be drawn again while the hintings arrive: name the cells, never hold them.
  await page.hover('#grid .cell[data-code="48"]');
  await page.mouse.down();
  await page.hover('#grid .cell[data-code="57"]');
  await page.mouse.up();
  Check(await page.inputValue('#option-range') === '0x30-0x39', 'the dragged range');

  // The project export is raskelt-cli's project of the same settings.
  await page.fill('#option-preview', '');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export-project')]);
  const project = fs.readFileSync(await download.path());
  const [nativeProject] = Native(path.join(temp, 'b'), [['DejaVuSans.ttf', DejaVu]],
    ['--font-file', 'DejaVuSans.ttf', '-s', '14', '--charset', 'central-european', '-r', '0x30-0x39',
      '-m', 'portrait', '-t', 'root', '--map', '0x80-0x83=U+2190', '-o', 'font.c', '--save-project',
      'project.json'], ['project.json']);
  Check(project.equals(nativeProject), 'the exported project equals raskelt-cli\'s');

  // Importing it gives the settings back; a project's font that is not open is asked for.
  await page.fill('#option-size', '30');
  await page.selectOption('#option-mode', 'landscape');
  await page.setInputFiles('#import-project', await download.path());
  await page.waitForFunction(() => document.getElementById('option-size').value === '14');
  Check(await page.inputValue('#option-mode') === 'portrait', 'the imported mode');
  Check(await page.inputValue('#option-range') === '0x30-0x39', 'the imported range');
  const other = path.join(temp, 'other.json');
  fs.writeFileSync(other, JSON.stringify({'font-file': 'fonts/tall.bdf', 'mode': 'portrait'}));
  await page.setInputFiles('#import-project', other);
  await page.waitForSelector('#project-needs:not([hidden])');
  Check((await page.textContent('#needs-list')).includes('fonts/tall.bdf (the font)'), 'the project asks for its font');
  const tall = path.join(temp, 'tall.bdf');
  fs.copyFileSync(path.join(fixtures, 'raskelt-tall-17.bdf'), tall);
  await page.setInputFiles('#open-fonts', tall);
  await page.waitForSelector('#project-needs', {state: 'hidden'});
  Check(await page.inputValue('#option-font-file') === 'fonts/tall.bdf', 'the font under the project\'s name');
  await Generate(page);
  const [tallTable] = Native(path.join(temp, 'd'), [['tall.bdf', tall]],
    ['--font-file', 'tall.bdf', '-m', 'portrait', '-o', 'font.c'], ['font.c']);
  Check((await Downloaded(page, 'font.c')).equals(tallTable), 'the project\'s conversion equals raskelt-cli\'s');
  // A project whose output is in a folder converts: the download is the file.
  const inFolder = path.join(temp, 'folder.json');
  fs.writeFileSync(inFolder, JSON.stringify({'font-file': 'fonts/tall.bdf', 'mode': 'portrait',
    'output': 'out/pfont.c'}));
  await page.setInputFiles('#import-project', inFolder);
  await page.waitForFunction(() => document.getElementById('option-output').value === 'out/pfont.c');
  await Generate(page);
  const [folderTable] = Native(path.join(temp, 'f'), [['tall.bdf', tall]],
    ['--font-file', 'tall.bdf', '-m', 'portrait', '-o', 'out/pfont.c'], ['out/pfont.c']);
  Check((await Downloaded(page, 'pfont.c')).equals(folderTable), 'a project\'s output in a folder');
  await page.setInputFiles('#import-project', await download.path());
  await page.waitForFunction(() => document.getElementById('option-size').value === '14');
  await page.fill('#option-preview', '');

  // A conversion held mid-way can be cancelled, and the page converts again afterwards; once
  // more, the page still knows when it is busy after a cancel.
  await page.fill('#option-range', '');
  await page.fill('#option-threshold', '128');
  await page.fill('#option-preview', 'cancelled.png');
  await page.fill('#option-output', Held);
  for (let round = 0; round < 2; ++round) {
    const held = hold.Next();
    await page.click('#generate');
    await held;
    Check(await page.isDisabled('#generate') && !await page.isHidden('#progress'),
          'a held conversion shows the page busy');
    await page.click('#cancel');
    await page.waitForSelector('#generate:not([disabled])');
    hold.Release();
    Check(await page.$$eval('#downloads a', (links) => links.length) === 0, 'a cancelled conversion gives no download');
    Check((await page.textContent('#messages')).includes('cancelled'), 'the page says the conversion was cancelled');
  }
  await page.fill('#option-output', '');

  // A table larger than the parts handed to the page while it is written arrives whole.
  await page.fill('#option-size', '');
  await page.fill('#option-threshold', '');
  await page.fill('#option-preview', '');
  await page.fill('#option-pixels', '250');
  await Generate(page);
  const [large] =
      Native(path.join(temp, 'l'), [ [ 'DejaVuSans.ttf', DejaVu ] ],
             [
                 '--font-file', 'DejaVuSans.ttf', '-p', '250', '--charset', 'central-european',
                 '-m', 'portrait', '-t', 'root', '--map', '0x80-0x83=U+2190', '-o', 'font.c'
             ],
             [ 'font.c' ]);
  Check(large.length > 16e6 && (await Downloaded(page, 'font.c')).equals(large),
        'a table of ' + (large.length / 1e6).toFixed(0) +
            ' MB handed on in parts equals raskelt-cli\'s');
  await page.fill('#option-pixels', '');
  await page.fill('#option-size', '12');
  await page.fill('#option-threshold', '');
  await page.fill('#option-preview', '');
  await Generate(page);
  const [small] = Native(path.join(temp, 'c'), [['DejaVuSans.ttf', DejaVu]],
    ['--font-file', 'DejaVuSans.ttf', '-s', '12', '--charset', 'central-european', '-m', 'portrait',
      '-t', 'root', '--map', '0x80-0x83=U+2190', '-o', 'font.c'], ['font.c']);
  Check((await Downloaded(page, 'font.c')).equals(small), 'after a cancel, font.c equals raskelt-cli\'s');

  // Errors show as raskelt-cli words them, on one line.
  await page.fill('#option-size', '0');
  await page.click('#generate');
  await page.waitForSelector('#messages li.error');
  const error = await page.textContent('#messages li.error');
  Check(error === "raskelt-cli: size '0' is outside 1..1000 (see --help)", 'the error: ' + error);
  await page.fill('#option-size', '');

  // Markup in a family and a file name shows as text and runs nothing; a bad font is an error.
  await page.setInputFiles('#open-fonts', hostile);
  await page.selectOption('#option-font-file', markup + '.bdf');
  await page.selectOption('#option-mode', 'landscape');
  await page.fill('#option-map', '');
  await Generate(page);
  await page.waitForFunction((text) => document.getElementById('grid-font').textContent.includes(text), markup);
  Check(await page.$$eval('img', (images) => images.filter((i) => !i.closest('#hintings, #sample-picture')).length) === 0,
    'no image element from the markup');
  Check((await page.textContent('#font-list')).includes(markup + '.bdf'), 'the file name as text');
  const bad = path.join(temp, 'bad.ttf');
  fs.writeFileSync(bad, 'not a font');
  await page.setInputFiles('#open-fonts', bad);
  await page.selectOption('#option-font-file', 'bad.ttf');
  await page.click('#generate');
  await page.waitForSelector('#messages li.error');
  Check(/^raskelt-cli: .*bad\.ttf/.test(await page.textContent('#messages li.error')), 'a bad font is an error');

  // A bitmap font dropped onto the page, with a fallback dropped for what it lacks.
  const bitmap = path.join(temp, 'raskelt-test-12.bdf');
  fs.copyFileSync(path.join(fixtures, 'raskelt-test-12.bdf'), bitmap);
  const drop = async (target, file) => {
    const bytes = [...fs.readFileSync(file)];
    const transfer = await page.evaluateHandle(([name, data]) => {
      const dt = new DataTransfer();
      dt.items.add(new File([new Uint8Array(data)], name));
      return dt;
    }, [path.basename(file), bytes]);
    await page.dispatchEvent(target, 'drop', {dataTransfer: transfer});
  };
  await drop('#drop', bitmap);
  await drop('#drop-fallbacks', DejaVu);
  await page.waitForFunction(() => document.getElementById('font-list').textContent.includes('fallback: DejaVuSans.ttf'));
  await page.selectOption('#option-font-file', 'raskelt-test-12.bdf');
  await Generate(page);
  const [withFallback] = Native(path.join(temp, 'e'), [['raskelt-test-12.bdf', bitmap], ['DejaVuSans.ttf', DejaVu]],
    ['--font-file', 'raskelt-test-12.bdf', '--charset', 'central-european', '-t', 'root',
      '--fallback-file', 'DejaVuSans.ttf', '-o', 'font.c'], ['font.c']);
  Check((await Downloaded(page, 'font.c')).equals(withFallback), 'with a fallback, font.c equals raskelt-cli\'s');
  await page.waitForSelector('#grid .cell.fallback');

  // A strings file opened: the header comes with the table, both raskelt-cli's bytes.
  const strings = path.join(temp, 'ui.txt');
  fs.writeFileSync(strings,
                   'PL_SIZE = Wielko\u015b\u0107\nDE_SIZE = Gr\u00f6\u00dfe\nNEXT = \u2192 A\n');
  await page.setInputFiles('#open-strings-files', strings);
  await page.waitForFunction(() => document.getElementById('option-header').value === 'font.h');
  await Generate(page);
  const [stringsTable, stringsHeader] = Native(
      path.join(temp, 'f'),
      [ [ 'raskelt-test-12.bdf', bitmap ], [ 'DejaVuSans.ttf', DejaVu ], [ 'ui.txt', strings ] ],
      [
          '--font-file', 'raskelt-test-12.bdf', '--charset', 'central-european', '-t', 'root',
          '--fallback-file', 'DejaVuSans.ttf', '--strings', 'ui.txt', '--header', 'font.h', '-o',
          'font.c'
      ],
      [ 'font.c', 'font.h' ]);
  Check((await Downloaded(page, 'font.c')).equals(stringsTable),
        'with strings, font.c equals raskelt-cli\'s');
  Check((await Downloaded(page, 'font.h')).equals(stringsHeader),
        'the header equals raskelt-cli\'s');
  Check(stringsHeader.toString().includes('#define FONT_CH_RIGHTWARDS_ARROW 0x81'),
        'the arrow is placed');

  // A table imported with the Import table button converts again to its own bytes, no font open;
  // a picture takes the choices the file does not state.
  const imported = path.join(fixtures, 'expected', 'wide9_portrait_root.c');
  await page.fill('#option-output', 'again.c');
  await page.setInputFiles('#import-table', imported);
  await page.waitForFunction(() => document.getElementById('option-range').value === '0x57-0x5C');
  Check(await page.inputValue('#option-cell') === '9x12', 'the imported cell');
  await Generate(page);
  Check((await Downloaded(page, 'again.c')).equals(fs.readFileSync(imported)),
        'an imported table converts again to its own bytes');
  await page.click('#import-table-box summary');
  await page.fill('#option-import-cell', '3x5');
  await page.fill('#option-import-gap', '1');
  await page.fill('#option-import-first', '0x49');
  await page.setInputFiles('#import-table', path.join(fixtures, 'import', 'grey-alpha-2x1.png'));
  await page.waitForFunction(() => document.getElementById('option-range').value === '0x49-0x4A');
  Check((await page.textContent('#messages')).includes('read grey-alpha-2x1.png as a picture'),
        'the import says what it read: ' + await page.textContent('#messages'));

  for (const problem of problems) Check(false, problem);
  await browser.close();
  server.close();
  fs.rmSync(temp, {recursive: true, force: true});
  if (failures) {
    console.error(`web browser: ${failures} checks failed`);
    process.exit(1);
  }
  console.log('web browser: the page converts, downloads raskelt-cli\'s bytes, cancels and shows markup as text');
}

Main().catch((error) => {
  console.error('web browser: ' + (error && error.stack ? error.stack : error));
  process.exit(1);
});
