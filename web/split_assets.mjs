// Splits the page's assets in two: what the launch, the menus and the level map show (the asset package
// the page loads before its first frame) and the levels' own art (levels.data with its table of contents
// levels.json, fetched after the first frame; the level map waits for it). The levels' art is what the
// art pack's manifest lists under a level's section ("... (level 3)"), and the atlas pages (atlas.tsv) that
// hold any of it. An image a page in the same package holds is left out: the game finds it in the page.
//   node web/split_assets.mjs ASSETS FIRST_DIR WWW_DIR
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [assets, firstDir, www] = process.argv.slice(2);
const manifest = path.join(path.dirname(new URL(import.meta.url).pathname), '../tools/assetgen/manifest.tsv');

const levelPatterns = [];
let inLevel = false;
for (const line of readFileSync(manifest, 'utf8').split('\n')) {
    if (line.startsWith('# ----')) {
        inLevel = /\(levels? \d/.test(line);
        continue;
    }
    if (!inLevel || line.startsWith('#') || !line.trim()) continue;
    const name = line.split('\t')[0];
    const escaped = name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/%d/g, '[0-9]+');
    levelPatterns.push(new RegExp(`^${escaped}$`));
}

const levelPages = new Set();
const pageOf = new Map();
const atlasTable = path.join(assets, 'atlas.tsv');
for (const line of readFileSync(atlasTable, 'utf8').split('\n')) {
    if (line.startsWith('#') || !line.trim()) continue;
    const [name, page] = line.split('\t');
    pageOf.set(name, page);
    if (levelPatterns.some((p) => p.test(name))) levelPages.add(page);
}
const isLevelArt = (file) => levelPages.has(file) || levelPatterns.some((p) => p.test(file));
const inPageBeside = (file) => pageOf.has(file) && isLevelArt(pageOf.get(file)) === isLevelArt(file);

rmSync(firstDir, { recursive: true, force: true });
mkdirSync(firstDir, { recursive: true });
const contents = [];
const chunks = [];
let leftOut = 0;
for (const file of readdirSync(assets).sort()) {
    const from = path.join(assets, file);
    if (inPageBeside(file)) {
        ++leftOut;
    } else if (isLevelArt(file)) {
        const bytes = readFileSync(from);
        contents.push({ name: file, size: bytes.length });
        chunks.push(bytes);
    } else {
        copyFileSync(from, path.join(firstDir, file));
    }
}
writeFileSync(path.join(www, 'levels.data'), Buffer.concat(chunks));
writeFileSync(path.join(www, 'levels.json'), JSON.stringify(contents));
console.log(`web: ${readdirSync(firstDir).length} files load before the first frame, ${contents.length} with the ` +
            `levels (${leftOut} images only in their atlas pages)`);
