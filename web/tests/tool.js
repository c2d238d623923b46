// Drives the built site in headless Chromium as a user without a mouse would, and on a phone's
// screen: a keyboard-only conversion, axe-core's WCAG 2.1 A and AA rules, 390 px with no
// sideways scrolling, the permalink and the kept settings, a reload with no network, file://.
// Usage: node tool.js SITE NATIVE_CLI [SCREENSHOT_FOLDER]
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {chromium} = require('playwright-core');
const {Serve} = require('./serve.js');

const [site, native, shots] = process.argv.slice(2).map((a) => path.resolve(a));
const DejaVu = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';
const Fixtures = path.join(__dirname, '..', '..', 'tests', 'fixtures');
const Axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const AxeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];


let failures = 0;
function Check(ok, what) {
  if (!ok) {
    failures += 1;
    console.error('web tool: FAILED: ' + what);
  }
}

async function Shot(page, name) {
  if (shots) await page.screenshot({path: path.join(shots, name), fullPage: true});
}

// A new page whose errors, dialogs and trusted pointer events are counted.
async function Open(browser, url, options) {
  const context = await browser.newContext(Object.assign({acceptDownloads: true, viewport: {width: 1280, height: 1000}}, options));
  const page = await context.newPage();
  page.problems = [];
  // Listening from the start: file choosers are caught before the page can open one.
  page.choosers = [];
  page.on('filechooser', (chooser) => page.choosers.push(chooser));
  page.on('pageerror', (error) => page.problems.push('page error: ' + error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push('console: ' + message.text());
  });
  await page.addInitScript(() => {
    window.pointerEvents = 0;
    for (const type of ['mousedown', 'mouseup', 'mousemove', 'pointerdown', 'pointerup', 'dblclick'])
      window.addEventListener(type, (event) => {
        if (event.isTrusted) window.pointerEvents += 1;
      }, true);
  });
  if (url) {
    await page.goto(url);
    await page.waitForSelector('#option-size');
  }
  return page;
}

// Presses Tab until the element is focused; false when it is not reached in 80 steps.
async function TabTo(page, selector) {
  for (let i = 0; i < 80; ++i) {
    if (await page.evaluate((s) => document.activeElement && document.activeElement.matches(s), selector)) return true;
    await page.keyboard.press('Tab');
  }
  return false;
}

async function AxeViolations(page) {
  await page.addScriptTag({content: Axe});
  const result = await page.evaluate((tags) => window.axe.run(document, {runOnly: {type: 'tag', values: tags}}), AxeTags);
  return result.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', '));
}

async function OpenFont(page) {
  await page.setInputFiles('#open-fonts', DejaVu);
  await page.waitForFunction(() => document.getElementById('grid-font').textContent.startsWith('Font:'));
}

async function Generate(page) {
  await page.click('#generate');
  await page.waitForSelector('#downloads a', {timeout: 60000});
}

async function KeyboardRun(browser, url, temp) {
  const page = await Open(browser, url);
  // Open a font with the keyboard: the button opens the file chooser.
  Check(await TabTo(page, '#open-fonts-button'), 'Tab reaches the font button');
  Check(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle !== 'none'),
    'a focused button shows its focus');
  await page.keyboard.press('Enter');
  for (let i = 0; i < 100 && !page.choosers.length; ++i) await page.waitForTimeout(50);
  Check(page.choosers.length === 1, 'Enter on the font button opens the file chooser');
  await page.choosers[0].setFiles(DejaVu);
  await page.waitForFunction(() => document.getElementById('grid-font').textContent.startsWith('Font:'));

  // Choose 0x30..0x39 on the grid.
  Check(await TabTo(page, '#grid'), 'Tab reaches the grid');
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowDown');
  for (let i = 0; i < 9; ++i) await page.keyboard.press('Shift+ArrowRight');
  Check(await page.inputValue('#option-range') === '0x30-0x39', 'Shift+arrows choose 0x30-0x39: ' + await page.inputValue('#option-range'));
  Check(await page.$$eval('#grid [aria-selected=true]', (cells) => cells.length) === 10, 'ten cells selected');

  // Draw 0x39 by hand: two pixels set, one more set and undone, then redone and undone again.
  await page.waitForFunction(() => !document.querySelector('#grid-font').textContent.includes('raskelt-cli'));
  await page.keyboard.press('Enter');
  await page.waitForSelector('#editor[open]');
  const before = await page.$eval('#editor-status', (s) => s.textContent);
  await page.keyboard.press('Space');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Space');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Space');
  await page.keyboard.press('Control+z');
  await page.keyboard.press('Control+y');
  await page.keyboard.press('Control+z');
  await page.waitForFunction(() => document.getElementById('editor-redo').disabled === false);
  Check(/^Pixel 2, 0: blank$/.test(await page.textContent('#editor-status')), 'undo: ' + before + ' -> ' + await page.textContent('#editor-status'));
  await Shot(page, 'web-editor.png');
  Check(await TabTo(page, '#editor-save'), 'Tab reaches Use this glyph');
  await page.keyboard.press('Enter');
  const edit = await page.inputValue('#option-glyphs');
  Check(/^0x39=##\.[#.]*(\/[#.]+)+$/.test(edit), 'the edit of 0x39: ' + edit);
  await page.waitForFunction(() => document.getElementById('cell-57').classList.contains('edited'));

  // Generate and download.
  Check(await TabTo(page, '#generate'), 'Tab reaches Generate');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#downloads a[download="font.c"]', {timeout: 60000});
  Check(await TabTo(page, '#downloads a[download="font.c"]'), 'Tab reaches the download');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  const table = fs.readFileSync(await download.path());
  const work = path.join(temp, 'keyboard');
  fs.mkdirSync(work, {recursive: true});
  fs.copyFileSync(DejaVu, path.join(work, 'DejaVuSans.ttf'));
  execFileSync(native, ['--font-file', 'DejaVuSans.ttf', '-r', '0x30-0x39', '--glyphs', edit.replace(/\n/g, ' '),
    '-o', 'font.c'], {cwd: work, stdio: 'ignore'});
  Check(table.equals(fs.readFileSync(path.join(work, 'font.c'))), 'the keyboard\'s table equals raskelt-cli\'s');
  const command = await page.textContent('#command');
  Check(command === `raskelt-cli --font-file DejaVuSans.ttf --range 0x30-0x39 --output font.c --glyphs '${edit.replace(/\n/g, ' ')}'`,
    'the command line: ' + command);
  Check((await page.textContent('#table-text')).startsWith('/*** BeginHeader font */'), 'the table\'s text is shown');
  Check(await page.evaluate(() => window.pointerEvents) === 0, 'no pointer event on the way');
  await Shot(page, 'web-keyboard.png');
  return page;
}

// The permalink reopens the settings, and names the fonts they expect; storage keeps them.
async function Permalink(browser, page, url) {
  await page.selectOption('#option-mode', 'portrait');
  await page.selectOption('#option-charset', 'greek');
  await page.fill('#option-map', '0x80=U+2192');
  await page.check('#option-bold');
  await page.waitForFunction(() => location.hash.includes('bold=true') && location.hash.includes('map='));
  const link = await page.evaluate(() => location.href);
  Check(!/glyphs/.test(link), 'the permalink holds no glyph edits: ' + link);
  const other = await Open(browser, link);
  for (const [id, value] of [['#option-mode', 'portrait'], ['#option-charset', 'greek'], ['#option-range', '0x30-0x39'],
    ['#option-map', '0x80=U+2192'], ['#option-font-file', 'DejaVuSans.ttf']])
    Check(await other.inputValue(id) === value, 'the permalink gives ' + id + ' ' + value);
  Check(await other.isChecked('#option-bold'), 'the permalink gives bold');
  Check((await other.textContent('#needs-list')).includes('DejaVuSans.ttf (the font)'), 'the permalink asks for its font');
  const command = await other.textContent('#command');
  Check(command === await page.textContent('#command').then((c) => c.replace(/ --glyphs .*$/, '')),
    'the same command line: ' + command);
  await other.context().close();

  // Reopened without the fragment, the stored settings come back; Reset takes them away.
  await page.goto(url);
  await page.waitForSelector('#option-size');
  Check(await page.inputValue('#option-charset') === 'greek', 'the stored settings come back');
  await page.click('#reset');
  Check(await page.inputValue('#option-charset') === '' && await page.inputValue('#option-range') === '',
    'Reset gives the defaults');
  Check(!await page.evaluate(() => localStorage.getItem('raskelt-settings')), 'Reset empties the stored settings');
}

// The files a permalink names that the page does not hold yet (a strings file, the picture the
// glyphs were imported from) are asked for, given by keyboard, and nothing converts without them.
async function NeededFiles(browser, url, temp) {
  const strings = path.join(temp, 'ui.txt');
  fs.writeFileSync(strings, 'DE_SIZE = Gr\u00f6\u00dfe\nNEXT = \u2192 A\n');
  const picture = path.join(Fixtures, 'import', 'grey-alpha-2x1.png');
  const cases = [
    {title: 'strings', give: [DejaVu, strings], outputs: ['font.c', 'font.h'],
      native: ['--font-file', 'DejaVuSans.ttf', '--strings', 'ui.txt', '--header', 'font.h', '-o', 'font.c'],
      make: async (page) => {
        await OpenFont(page);
        await page.setInputFiles('#open-strings-files', strings);
        await page.waitForFunction(() => location.hash.includes('strings=ui.txt'));
      }},
    {title: 'import', give: [picture], outputs: ['font.c'],
      native: ['--import', 'grey-alpha-2x1.png', '--import-cell', '3x5', '--import-gap', '1', '--import-first', '0x49',
        '-m', 'portrait', '-o', 'font.c'],
      make: async (page) => {
        await page.click('#import-table-box summary');
        await page.fill('#option-import-cell', '3x5');
        await page.fill('#option-import-gap', '1');
        await page.fill('#option-import-first', '0x49');
        await page.setInputFiles('#import-table', picture);
        await page.waitForFunction(() => document.getElementById('option-range').value === '0x49-0x4A');
        await page.selectOption('#option-mode', 'portrait');
        await page.waitForFunction(() => location.hash.includes('import=') && location.hash.includes('mode=portrait'));
      }},
  ];
  for (const c of cases) {
    const maker = await Open(browser, url);
    await c.make(maker);
    const link = await maker.evaluate(() => location.href);
    await maker.context().close();

    const page = await Open(browser, link, {viewport: {width: 390, height: 900}, bypassCSP: true});
    const list = await page.textContent('#needs-list');
    for (const violation of await AxeViolations(page)) Check(false, `axe (${c.title} files asked for): ` + violation);
    for (const file of c.give)
      Check(list.includes(path.basename(file) + ' ('), `the ${c.title} link asks for ${path.basename(file)}: ${list}`);
    await page.click('#generate');
    await page.waitForSelector('#messages li.error');
    Check((await page.textContent('#messages')).startsWith('Open the files these settings need first'),
      `the ${c.title} link converts nothing without its files: ` + await page.textContent('#messages'));
    Check(await page.$$eval('#downloads a', (links) => links.length) === 0, `no download without the ${c.title} files`);
    const wide = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    Check(wide <= 0, `at 390 px the page asking for files scrolls ${wide} px sideways`);
    await Shot(page, `web-needs-${c.title}.png`);
    // The files by keyboard: the note's button opens the file chooser.
    page.choosers.length = 0;
    Check(await TabTo(page, '#open-needed-button'), 'Tab reaches Open these files');
    await page.keyboard.press('Enter');
    for (let i = 0; i < 100 && !page.choosers.length; ++i) await page.waitForTimeout(50);
    Check(page.choosers.length === 1, 'Enter on Open these files opens the file chooser');
    await page.choosers[0].setFiles(c.give);
    await page.waitForSelector('#project-needs', {state: 'hidden'});
    Check(await TabTo(page, '#generate'), 'Tab reaches Generate');
    await page.keyboard.press('Enter');
    await page.waitForSelector(`#downloads a[download="${c.outputs[c.outputs.length - 1]}"]`, {timeout: 60000});
    const work = path.join(temp, 'needs-' + c.title);
    fs.mkdirSync(work, {recursive: true});
    for (const file of c.give) fs.copyFileSync(file, path.join(work, path.basename(file)));
    execFileSync(native, c.native, {cwd: work, stdio: 'ignore'});
    for (const name of c.outputs) {
      const [download] = await Promise.all([page.waitForEvent('download'), page.click(`#downloads a[download="${name}"]`)]);
      Check(fs.readFileSync(await download.path()).equals(fs.readFileSync(path.join(work, name))),
        `with the ${c.title} files given, ${name} equals raskelt-cli's`);
    }
    for (const problem of page.problems) Check(false, problem);
    await page.context().close();
  }
}

async function Accessibility(browser, url) {
  const page = await Open(browser, url, {bypassCSP: true});
  await OpenFont(page);
  await page.fill('#option-sample', 'Hello');
  await Generate(page);
  await page.waitForSelector('#hintings img');
  for (const scheme of ['light', 'dark']) {
    await page.emulateMedia({colorScheme: scheme});
    for (const violation of await AxeViolations(page)) Check(false, 'axe (' + scheme + '): ' + violation);
  }
  Check(!await page.isHidden('#sample-image'), 'the sample picture is shown without a picture file name');
  await page.focus('#grid');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#editor[open]');
  for (const violation of await AxeViolations(page)) Check(false, 'axe (editor): ' + violation);
  await page.keyboard.press('Escape');
  await page.click('#pick-character');
  await page.fill('#picker-search', 'rightwards arrow');
  await page.waitForSelector('#found-8594');
  Check((await page.textContent('#found-8594')).includes('U+2192 RIGHTWARDS ARROW'), 'the picker finds by name');
  await page.fill('#picker-search', 'U+2192');
  await page.waitForFunction(() => document.querySelectorAll('#picker-results li').length === 1);
  for (const violation of await AxeViolations(page)) Check(false, 'axe (picker): ' + violation);
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  Check((await page.inputValue('#option-map')) === '0x80=U+2192', 'the picker adds the map entry: ' + await page.inputValue('#option-map'));
  await Shot(page, 'web-dark.png');
  await page.context().close();
}

async function Screens(browser, url) {
  for (const width of [390, 1920]) {
    const page = await Open(browser, url, {viewport: {width, height: 900}});
    await OpenFont(page);
    await Generate(page);
    const wide = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    Check(wide <= 0, `at ${width} px the page scrolls ${wide} px sideways`);
    await Shot(page, `web-${width}.png`);
    await page.context().close();
  }
}

async function Offline(browser, url) {
  const page = await Open(browser, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForSelector('#option-size');
  Check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'a service worker keeps the page');
  await page.context().setOffline(true);
  await page.reload();
  await page.waitForSelector('#option-size', {timeout: 15000});
  await OpenFont(page);
  await Generate(page);
  Check((await page.textContent('#report')).includes('wrote font.c'), 'converts after a reload with no network');
  await page.context().close();

  const file = await Open(browser, null);
  await file.goto('file://' + path.join(site, 'index.html'));
  Check(await file.isVisible('#served-note'), 'opened as a file, the page says it must be served');
  await file.context().close();
}

async function Main() {
  const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'raskelt-tool-'));
  const server = await Serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium-headless-shell',
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []});
  const pages = [];
  const page = await KeyboardRun(browser, url, temp);
  pages.push(page);
  await Permalink(browser, page, url);
  await NeededFiles(browser, url, temp);
  await Accessibility(browser, url);
  await Screens(browser, url);
  await Offline(browser, url);
  for (const p of pages) for (const problem of p.problems) Check(false, problem);
  await browser.close();
  server.close();
  fs.rmSync(temp, {recursive: true, force: true});
  if (failures) {
    console.error(`web tool: ${failures} checks failed`);
    process.exit(1);
  }
  console.log('web tool: keyboard only, axe-core without violations, 390 and 1920 px, permalink, offline');
}

Main().catch((error) => {
  console.error('web tool: ' + (error && error.stack ? error.stack : error));
  process.exit(1);
});
