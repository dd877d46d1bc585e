// The browser tests' harness: serves build-web/, starts Debian's chromium headless on its software
// WebGL (SwiftShader) and drives the page over the DevTools protocol with puppeteer-core. The game
// is read through the page's probe (object paths, as the automation scripts name them) and
// touched only with real touch events (Input.dispatchTouchEvent), one finger or several.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../../..');
export const buildDir = process.env.COURTVALE_WEB_BUILD || path.join(repo, 'build-web');
export const shotDir = process.env.COURTVALE_WEB_SHOTS || path.join(buildDir, 'shots');

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The build's folder on a local port, as scripts/web --serve serves it.
export async function startServer() {
  if (!fs.existsSync(path.join(buildDir, 'courtvale.wasm')))
    throw new Error(`no web build in ${buildDir}: run scripts/web first`);
  const child = spawn('python3', [path.join(here, '..', 'serve.py'), buildDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('the server did not start')), 10000);
    child.stdout.on('data', (d) => {
      out += d;
      const m = /on (http:\/\/[^\s]+)/.exec(out);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.on('exit', (code) => reject(new Error(`the server exited (${code})`)));
  });
  return { url, stop: () => child.kill() };
}

// Chromium with WebGL 2 on SwiftShader; as root it cannot keep its sandbox.
export async function startBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage',
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'courtvale-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args, userDataDir,
    protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, close };
}

// A phone held sideways (915x412 CSS pixels at 2.6) or a desktop-sized window, with touch.
export const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true };
export const DESKTOP = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: true };

export class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.log = [];
    this.nextFinger = 1;
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => this.log.push('pageerror: ' + e.message));
  }

  static async open(browser, url, viewport = PHONE, beforeLoad = null) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const cdp = await page.createCDPSession();
    const g = new Game(page, cdp);
    if (beforeLoad) await beforeLoad(page);
    await page.goto(url, { waitUntil: 'load' });
    return g;
  }

  // What the game shows of an object (found, active, text, sprite, responds, reachable, x, y in
  // CSS pixels) and the scene.
  async probe(objectPath = '') {
    const r = await this.page.evaluate((p) => {
      if (!window.Module || !Module.calledRun || !Module._courtvale_probe) return null;
      const out = JSON.parse(Module.ccall('courtvale_probe', 'string', ['string'], [p]));
      const s = Module.canvasScale;
      if (s && typeof out.x === 'number') {
        out.x = out.x / s.x;
        out.y = (s.height - out.y) / s.y;
      }
      return out;
    }, objectPath);
    return r;
  }

  async waitFor(what, fn, seconds = 30) {
    const until = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < until) {
      last = await fn();
      if (last) return last;
      await sleep(100);
    }
    throw new Error(`${what} did not come within ${seconds} s (last: ${JSON.stringify(last)}; page log tail: ${this.log.slice(-5).join(' | ')})`);
  }

  async waitReachable(objectPath, seconds = 30) {
    return this.waitFor(`${objectPath} to be touchable`, async () => {
      const r = await this.probe(objectPath);
      return r && r.reachable ? r : null;
    }, seconds);
  }

  async waitExists(objectPath, exists = true, seconds = 30) {
    return this.waitFor(`${objectPath} to ${exists ? 'show' : 'go'}`, async () => {
      const r = await this.probe(objectPath);
      if (!r) return null;
      const shown = !!(r.found && r.active);
      return shown === exists ? (r.found ? r : { gone: true }) : null;
    }, seconds);
  }

  // Raw touch events: the list is every finger on the glass after the event.
  async touches(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // A finger down and up on the object, once it is the top touch target.
  async tap(objectPath, seconds = 30) {
    const r = await this.waitReachable(objectPath, seconds);
    const id = this.nextFinger++;
    await this.touches('touchStart', [{ x: r.x, y: r.y, id }]);
    await sleep(80);
    await this.touches('touchEnd', []);
    await sleep(120);
    return r;
  }

  async screenshot(name) {
    fs.mkdirSync(shotDir, { recursive: true });
    const file = path.join(shotDir, name);
    await this.page.screenshot({ path: file });
    return file;
  }

  async stats() {
    return this.page.evaluate(() => {
      const s = window.courtvaleStats;
      return s ? { frames: s.frames, times: s.times.slice(), step: s.step.slice(), draw: s.draw.slice(), started: s.started } : null;
    });
  }

  // Frames a second over the next `seconds` of drawn frames, with the mean milliseconds the
  // game's step and its draw calls took in those frames (the draw's GPU work is not in it).
  async fps(seconds) {
    const a = await this.stats();
    await sleep(seconds * 1000);
    const b = await this.stats();
    const t0 = a.times[a.times.length - 1], t1 = b.times[b.times.length - 1];
    const n = Math.min(b.frames - a.frames, b.step.length);
    const mean = (xs) => xs.slice(-n).reduce((x, y) => x + y, 0) / Math.max(1, n);
    return { fps: (b.frames - a.frames) / ((t1 - t0) / 1000), stepMs: mean(b.step), drawMs: mean(b.draw) };
  }
}
