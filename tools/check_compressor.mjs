// Compares pages before and after compression as a browser reads them: node check_compressor.mjs
// LIST DIR... reads one path a line from LIST and, for each DIR, DIR/N.html as the N-th page
// compressed (a line "PATH<tab>NAME" reads PATH and reports NAME). node check_compressor.mjs join LIST OUTDIR writes OUTDIR/N.html, the N-th page with
// its lines joined as minifiers leave them (every line break outside <pre>, <textarea>, <script>
// and <style> one space). The visible text is the text of the tree parse5 builds (scripting off, so
// <noscript> is read as markup), without <script>, <style> and <template>, every run of white space
// one space; the scripts are the inline JavaScript of <script> elements, which must stay the same
// text and get the same verdict from node --check.
import { parse } from 'parse5';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const args = process.argv.slice(2);
const joining = args[0] === 'join';
const [listFile, ...dirs] = joining ? args.slice(1) : args;
const lines = readFileSync(listFile, 'utf8').split('\n').filter(Boolean);
const pages = lines.map(line => line.split('\t')[0]);
const names = lines.map(line => line.split('\t').pop());

// Latin-1 keeps every byte of a page that is not UTF-8.
function decode(bytes) {
    try {
        return { text: new TextDecoder('utf-8', { fatal: true }).decode(bytes), utf8: true };
    } catch {
        return { text: Buffer.from(bytes).toString('latin1'), utf8: false };
    }
}

function joinLines(path, out) {
    const { text, utf8 } = decode(readFileSync(path));
    const kept = [];
    (function walk(node) {
        if (['pre', 'textarea', 'script', 'style', 'listing', 'xmp', 'plaintext'].includes(node.nodeName)
            && node.sourceCodeLocation) {
            kept.push([node.sourceCodeLocation.startOffset, node.sourceCodeLocation.endOffset ?? text.length]);
            return;
        }
        for (const child of [...(node.childNodes ?? []), ...(node.content?.childNodes ?? [])])
            walk(child);
    })(parse(text, { sourceCodeLocationInfo: true, scriptingEnabled: false }));
    kept.sort((a, b) => a[0] - b[0]);
    let joined = '';
    let done = 0;
    for (const [from, to] of [...kept, [text.length, text.length]]) {
        if (from < done)
            continue;
        joined += text.slice(done, from).replace(/\r\n|\r|\n/g, ' ') + text.slice(from, to);
        done = to;
    }
    writeFileSync(out, Buffer.from(joined, utf8 ? 'utf8' : 'latin1'));
}

if (joining) {
    pages.forEach((page, n) => joinLines(page, join(dirs[0], `${n}.html`)));
    process.exit(0);
}

const hidden = new Set(['script', 'style', 'template']);
const jsTypes = new Set(['', 'text/javascript', 'application/javascript', 'module', 'text/ecmascript',
    'application/ecmascript', 'application/x-javascript', 'text/x-javascript', 'text/jscript']);

function read(path) {
    const doc = parse(decode(readFileSync(path)).text, { scriptingEnabled: false });
    const text = [];
    const scripts = [];
    (function walk(node) {
        if (node.nodeName === '#text') {
            text.push(node.value);
            return;
        }
        if (node.nodeName === 'script') {
            const type = (node.attrs.find(a => a.name === 'type')?.value ?? '').trim().toLowerCase();
            if (!node.attrs.some(a => a.name === 'src') && jsTypes.has(type))
                scripts.push(node.childNodes.map(c => c.value ?? '').join(''));
        }
        if (hidden.has(node.nodeName))
            return;
        for (const child of node.childNodes ?? [])
            walk(child);
    })(doc);
    return { text: text.join('').replace(/[ \t\n\f\r]+/g, ' ').trim(), scripts };
}

const work = mkdtempSync(join(tmpdir(), 'check-compressor-'));
const verdicts = new Map();
function verdict(code) {
    const key = createHash('sha1').update(code).digest('hex');
    if (!verdicts.has(key)) {
        const file = join(work, key + '.js');
        writeFileSync(file, code);
        let ok = true;
        try {
            execFileSync(process.execPath, ['--check', file], { stdio: 'ignore' });
        } catch {
            ok = false;
        }
        verdicts.set(key, ok);
    }
    return verdicts.get(key);
}

function firstDifference(a, b) {
    let i = 0;
    while (i < a.length && a[i] === b[i])
        ++i;
    return `at ${i}: "${a.slice(Math.max(0, i - 40), i + 40)}" / "${b.slice(Math.max(0, i - 40), i + 40)}"`;
}

const words = s => (s ? s.split(' ').length : 0);
const counts = dirs.map(() => ({ text: 0, scripts: 0, verdicts: 0, pages: 0 }));
let scriptsChecked = 0;
pages.forEach((page, n) => {
    const before = read(page);
    scriptsChecked += before.scripts.length;
    dirs.forEach((dir, d) => {
        const after = read(join(dir, `${n}.html`));
        const faults = [];
        if (after.text !== before.text)
            faults.push(`text ${words(before.text)} -> ${words(after.text)} words, ${firstDifference(before.text, after.text)}`);
        if (after.scripts.length !== before.scripts.length || after.scripts.some((s, i) => s !== before.scripts[i]))
            faults.push(`scripts ${before.scripts.length} -> ${after.scripts.length} or changed`), ++counts[d].scripts;
        const bad = after.scripts.filter((s, i) => verdict(s) !== verdict(before.scripts[i] ?? ''));
        if (bad.length)
            faults.push(`${bad.length} script(s) with another node --check verdict`), ++counts[d].verdicts;
        if (after.text !== before.text)
            ++counts[d].text;
        if (faults.length) {
            ++counts[d].pages;
            console.log(`${dir}: ${names[n]}\n    ${faults.join('\n    ')}`);
        }
    });
});
rmSync(work, { recursive: true, force: true });
console.log(`${pages.length} pages, ${scriptsChecked} inline scripts (${verdicts.size} distinct texts checked with node --check)`);
dirs.forEach((dir, d) => {
    const c = counts[d];
    console.log(`${dir}: ${c.pages} pages differ (${c.text} in visible text, ${c.scripts} in scripts, ${c.verdicts} in node --check verdicts)`);
});
process.exitCode = counts.some(c => c.pages) ? 1 : 0;
