// Warm conversions in the page's worker, in headless Chromium: for each case the median time of
// raskelt-cli's main in the worker and of the page's whole job (the table handed back too), and
// the renderer's peak memory for a large table over an idle page.
// Usage: node web-speed.js SITE FONT RUNS
'use strict';

const fs = require('fs');
const path = require('path');
const {chromium} = require('playwright-core');
const {Serve} = require(path.join(__dirname, '..', 'web', 'tests', 'serve.js'));

const [site, font, runsText] = process.argv.slice(2);
const runs = Number(runsText) || 20;
const Cases = [['12 pt', ['-s', '12']], ['160 px', ['-p', '160']]];
if (process.env.RASKELT_BENCH_NULL) Cases.push(['160 px to /dev/null', ['-p', '160'], '/dev/null']);


// A switch Chromium ignores, by which the benchmark finds its own browser's processes.
const Mark = '--raskelt-bench=' + process.pid;

function BrowserPid() {
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
      if (command.includes(Mark) && !command.some((c) => c.startsWith('--type='))) return Number(pid);
    } catch (error) {
      // gone
    }
  }
  return 0;
}

function Median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function Main() {
  const server = await Serve(site);
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium-headless-shell',
    args: (process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []).concat([Mark])});
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  await page.waitForSelector('#option-size');
  await page.setInputFiles('#open-fonts', font);
  const name = path.basename(font);
  await page.waitForFunction((name) => document.getElementById('font-list').textContent.includes(name), name);
  for (const [title, args, output] of Cases) {
    const times = await page.evaluate(async ([name, args, runs, output]) => {
      const worker = [];
      const job = [];
      for (let run = 0; run <= runs; ++run) {
        const start = performance.now();
        const reply = await Post('run', {args: ['--font-file', name, ...args, '-o', output], expected: [output]});
        if (reply.status !== 0) throw new Error(reply.lines.join('\n'));
        if (run === 0) continue; // cold
        job.push(performance.now() - start);
        if (reply.ms !== undefined) worker.push(reply.ms);
      }
      return {worker, job};
    }, [name, args, runs, output || 'font.c']);
    console.log(`web-speed: ${title}: worker ${times.worker.length ? Median(times.worker).toFixed(2) : "?"} ms, page job ` +
      `${Median(times.job).toFixed(2)} ms (median of ${runs} warm)`);
  }
  if (process.env.RASKELT_BENCH_MEMORY) await Memory(browser, `http://127.0.0.1:${server.address().port}/index.html`);
  await browser.close();
  server.close();
}

// The renderer processes of the browser: [{pid, rss, peak}] in kB, from /proc.
function Renderers(browserPid) {
  const found = [];
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!command.includes('--type=renderer')) continue;
      const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
      const ppid = Number(status.match(/^PPid:\s+(\d+)/m)[1]);
      let parent = ppid;
      let ours = false;
      for (let up = 0; up < 4 && parent > 1; ++up) {
        if (parent === browserPid) ours = true;
        parent = Number(fs.readFileSync(`/proc/${parent}/status`, 'utf8').match(/^PPid:\s+(\d+)/m)[1]);
      }
      if (!ours) continue;
      found.push({pid, rss: Number(status.match(/^VmRSS:\s+(\d+)/m)[1]), peak: Number(status.match(/^VmHWM:\s+(\d+)/m)[1])});
    } catch (error) {
      // gone
    }
  }
  return found;
}

// The renderer's peak memory for the whole 1000 pt table, over the idle page's.
async function Memory(browser, url) {
  const context = await browser.newContext({acceptDownloads: true});
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('#option-size');
  await page.setInputFiles('#open-fonts', font);
  await page.waitForFunction(() => document.getElementById('grid-font').textContent.startsWith('Font:'));
  await page.waitForTimeout(1000);
  const pid = BrowserPid();
  const idle = Math.max(...Renderers(pid).map((r) => r.rss));
  await page.fill('#option-size', '1000');
  await page.click('#generate');
  await page.waitForSelector('#downloads a[download="font.c"]', {timeout: 600000});
  const size = await page.evaluate(() => tableSize);
  const peak = Math.max(...Renderers(pid).map((r) => r.peak));
  console.log(`web-speed: 1000 pt: table ${(size / 1e6).toFixed(0)} MB, renderer idle ${(idle / 1024).toFixed(0)} MB, ` +
    `peak ${(peak / 1024).toFixed(0)} MB: ${((peak - idle) / 1024 - size / 1048576).toFixed(0)} MB over table + idle`);
  await context.close();
}

Main().catch((error) => {
  console.error('web-speed: ' + (error && error.stack ? error.stack : error));
  process.exit(1);
});
