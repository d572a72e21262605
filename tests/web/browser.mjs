// What the page's test and benchmark share: a static server for build-web/www (and the scripts served
// beside the page), and Debian's Chromium started headless with SwiftShader's WebGL.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync, statSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const www = path.join(root, 'build-web/www');

const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
    '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.txt': 'text/plain',
};

// Serves `dir` on 127.0.0.1 (a free port), plus `extra` files by their URL path ("/demo.txt" -> a path);
// `gzip` sends the package and the code compressed, as a web server would. Resolves to {url, close}.
export function serve(dir, extra = {}, { gzip = false } = {}) {
    const zlib = gzip ? import('node:zlib') : null;
    const server = http.createServer(async (req, res) => {
        const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        const file = extra[name] ?? path.join(dir, path.normalize(name === '/' ? '/index.html' : name));
        if (!file.startsWith(dir) && !(name in extra) || !existsSync(file) || !statSync(file).isFile()) {
            res.writeHead(404).end();
            return;
        }
        let body = readFileSync(file);
        const headers = { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' };
        if (zlib && /\.(data|wasm|js|html)$/.test(file)) {
            body = (await zlib).gzipSync(body, { level: 9 });
            headers['Content-Encoding'] = 'gzip';
        }
        res.writeHead(200, headers).end(body);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(done); }),
    })));
}

function findChromium() {
    if (process.env.VELMORA_CHROMIUM) return process.env.VELMORA_CHROMIUM;
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
        try {
            return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
        } catch { /* next */ }
    }
    throw new Error('no chromium on PATH (set VELMORA_CHROMIUM to a Chromium executable)');
}

// Headless Chromium with WebGL on SwiftShader and a fresh profile (so IndexedDB starts empty).
export async function launch(extraArgs = []) {
    const profile = mkdtempSync(path.join(os.tmpdir(), 'velmora-chromium-'));
    const args = [
        '--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage',
        `--user-data-dir=${profile}`, ...extraArgs,
    ];
    // Chromium refuses to start as root with its sandbox; users are not root, so only then.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, protocolTimeout: 900000 });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// Waits for the page's script to end; returns its exit code.
export async function exitCode(page, timeout) {
    await page.waitForFunction('window.velmora && window.velmora.exitCode !== undefined', { timeout, polling: 500 });
    return page.evaluate('window.velmora.exitCode');
}
