// The page in headless chromium: it starts cleanly, fills the phone's screen at device pixels,
// and its store survives a reload.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { hook, launchBrowser, openPage, pageUrl, phone, reload, waitFrames, waitReady } from './browser.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

describe('start-up', () => {
    test('the page starts without a page error and fills the screen at device pixels', async () => {
        const { page, problems } = await openPage(browser.context);
        await waitFrames(page, 3);
        const canvas = await page.evaluate(() => {
            const c = document.getElementById('canvas');
            return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
                     scrollX: window.scrollX, scrollY: window.scrollY, touchAction: getComputedStyle(c).touchAction };
        });
        assert.deepEqual(problems, []);
        assert.equal(canvas.cssWidth, phone.width);
        assert.equal(canvas.cssHeight, phone.height);
        assert.equal(canvas.width, phone.width * phone.deviceScaleFactor);
        assert.equal(canvas.height, phone.height * phone.deviceScaleFactor);
        assert.equal(await hook(page, 'ballisle_screen_width', 'number'), canvas.width);
        assert.equal(await hook(page, 'ballisle_screen_height', 'number'), canvas.height);
        assert.equal(canvas.touchAction, 'none');
    });

    test('the drawing buffer and the screen follow a resize', async () => {
        const { page, problems } = await openPage(browser.context);
        await page.setViewportSize({ width: 400, height: 700 });
        await page.waitForFunction(() => document.getElementById('canvas').width === 800, null, { timeout: 10000 });
        await waitFrames(page, 2);
        assert.equal(await hook(page, 'ballisle_screen_width', 'number'), 800);
        assert.equal(await hook(page, 'ballisle_screen_height', 'number'), 1400);
        await page.setViewportSize({ width: phone.width, height: phone.height });
        assert.deepEqual(problems, []);
    });

    test('without the demo the page goes on to the game scene', async () => {
        const { page, problems } = await openPage(browser.context);
        const sceneIs = (name) => page.waitForFunction(
            (name) => window.Module.ccall('ballisle_scene_name', 'string', [], []) === name, name, { timeout: 10000 });
        await sceneIs('MainScene');
        await waitFrames(page, 2);
        assert.equal(await hook(page, 'ballisle_scene_name', 'string'), 'MainScene');
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('a refused address value is reported and the page still starts', async () => {
        const { page, problems, logs } = await openPage(browser.context, '?demo=balls&n=-3');
        assert.ok(logs.some((line) => line.includes('n=-3')), logs.join('\n'));
        assert.deepEqual(problems, []);
        await page.close();
    });
});

describe('device and content', () => {
    test('the translation follows the browser\'s language unless the address names one', async () => {
        const cases = [
            // query, translation code, page problems logged
            ['', 'en', false],
            ['?lang=ru', 'ru', false],
            ['?lang=zh-TW', 'zh-tw', false],
            ['?lang=xx', 'en', true],  // not a translation the game has
        ];
        for (const [query, code, reported] of cases) {
            const { page, problems, logs } = await openPage(browser.context, query);
            // The test browser speaks en-US.
            assert.equal(await hook(page, 'ballisle_system_language', 'string'), 'English', query);
            assert.equal(await hook(page, 'ballisle_language_code', 'string'), code, query);
            assert.equal(logs.some((line) => line.startsWith('page address: lang=')), reported, query);
            assert.deepEqual(problems, []);
            await page.close();
        }
    });

    test('sound groups play through the browser\'s audio, recorded or synthesised', async () => {
        const { page, problems, logs } = await openPage(browser.context);
        for (const group of ['a1', 'a12', 'GAMEWIN', 'flyCoin', 'no-such-group'])
            await hook(page, 'ballisle_sound_play', null, ['string'], [group]);
        await waitFrames(page, 2);
        assert.equal(await hook(page, 'ballisle_audio_state', 'string'), 'running');
        assert.deepEqual(logs.filter((line) => line.startsWith('sound:')), []);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('the content folder is packaged with the page', async () => {
        const { page } = await openPage(browser.context);
        for (const path of ['Zoo/ZooLvData', 'Locales/en', 'Locales/zh-tw'])
            assert.ok(await hook(page, 'ballisle_resource_size', 'number', ['string'], [path]) > 100, path);
        assert.equal(await hook(page, 'ballisle_resource_size', 'number', ['string'], ['Zoo/NoSuchTable']), -1);
        await page.close();
    });
});

describe('store', () => {
    test('values written to the store are in localStorage at once and read back after a reload', async () => {
        const { page, problems } = await openPage(browser.context);
        await hook(page, 'ballisle_store_set_int', null, ['string', 'number'], ['Coin', 1234]);
        await hook(page, 'ballisle_store_set_string', null, ['string', 'string'], ['Skin', '{"own":[1,2]} Привет 動物園']);
        await hook(page, 'ballisle_store_set_int', null, ['string', 'number'], ['Level', -7]);
        // Durable when the call returns: the browser already holds it, without waiting for a frame.
        assert.equal(await page.evaluate(() => localStorage.getItem('ball-isle/Coin')), 'i1234');

        await reload(page);
        assert.equal(await hook(page, 'ballisle_store_get_int', 'number', ['string', 'number'], ['Coin', 0]), 1234);
        assert.equal(await hook(page, 'ballisle_store_get_int', 'number', ['string', 'number'], ['Level', 0]), -7);
        assert.equal(await hook(page, 'ballisle_store_get_string', 'string', ['string', 'string'], ['Skin', '']),
                     '{"own":[1,2]} Привет 動物園');
        // A key holds an int or a text, never both.
        assert.equal(await hook(page, 'ballisle_store_get_string', 'string', ['string', 'string'], ['Coin', 'none']), 'none');
        assert.equal(await hook(page, 'ballisle_store_get_int', 'number', ['string', 'number'], ['Skin', 5]), 5);

        await hook(page, 'ballisle_store_delete_key', null, ['string'], ['Coin']);
        await reload(page);
        assert.equal(await hook(page, 'ballisle_store_has_key', 'number', ['string'], ['Coin']), 0);
        assert.equal(await hook(page, 'ballisle_store_has_key', 'number', ['string'], ['Level']), 1);
        assert.deepEqual(problems, []);
    });

    test('the home page says progress is not saved when storage is blocked, full or refuses a write', async () => {
        const cases = [
            // Every write throws: the store lives in memory from the start.
            { name: 'blocked', refuse: (key) => true, error: 'SecurityError', said: 'there is no place to save it' },
            // The probe fits, the game's first writes do not.
            { name: 'quota', refuse: (key) => !key.startsWith('__ball_isle_probe__'), error: 'QuotaExceededError',
              said: 'the storage is full' },
            // Any other refusal of the game's writes.
            { name: 'refused', refuse: (key) => !key.startsWith('__ball_isle_probe__'), error: 'InvalidStateError',
              said: 'saving failed' },
        ];
        for (const c of cases) {
            const page = await browser.context.newPage();
            const problems = [];
            page.on('pageerror', (error) => problems.push(error.message));
            await page.addInitScript(([refuse, error]) => {
                const refused = new Function('key', `return (${refuse})(key);`);
                const setItem = Storage.prototype.setItem;
                Storage.prototype.setItem = function (key, value) {
                    if (refused(String(key))) throw new DOMException('refused by the test', error);
                    return setItem.call(this, key, value);
                };
            }, [c.refuse.toString(), c.error]);
            await page.goto(pageUrl);
            await waitReady(page);
            await page.waitForFunction(() => window.Module.ccall('ballisle_page_index', 'number', [], []) === 0, null,
                                       { timeout: 30000 });
            const line = await hook(page, 'ballisle_not_kept_line', 'string');
            assert.equal(line, `Progress will not be saved: ${c.said}`, c.name);
            assert.deepEqual(problems, [], c.name);
            await page.close();
        }
    });

    test('a batch sets all its keys in one go when it ends, and reads them back before', async () => {
        const { page, problems } = await openPage(browser.context, '?demo=balls&n=50');
        const stored = (key) => page.evaluate((k) => localStorage.getItem('ball-isle/' + k), key);
        await hook(page, 'ballisle_store_set_int', null, ['string', 'number'], ['Coin', 1]);
        await hook(page, 'ballisle_store_set_int', null, ['string', 'number'], ['Old', 9]);
        await hook(page, 'ballisle_store_begin_batch', null, [], []);
        await hook(page, 'ballisle_store_set_int', null, ['string', 'number'], ['Coin', 2]);
        await hook(page, 'ballisle_store_begin_batch', null, [], []);  // batches nest
        await hook(page, 'ballisle_store_set_string', null, ['string', 'string'], ['Cycle', '[5,1]']);
        await hook(page, 'ballisle_store_delete_key', null, ['string'], ['Old']);
        await hook(page, 'ballisle_store_end_batch', null, [], []);
        // The game reads its own writes at once; the browser holds none of them yet.
        assert.equal(await hook(page, 'ballisle_store_get_int', 'number', ['string', 'number'], ['Coin', 0]), 2);
        assert.equal(await hook(page, 'ballisle_store_has_key', 'number', ['string'], ['Old']), 0);
        assert.equal(await stored('Coin'), 'i1');
        assert.equal(await stored('Cycle'), null);
        assert.equal(await stored('Old'), 'i9');
        await hook(page, 'ballisle_store_end_batch', null, [], []);
        assert.equal(await stored('Coin'), 'i2');
        assert.equal(await stored('Cycle'), 's[5,1]');
        assert.equal(await stored('Old'), null);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('a damaged entry reads as the default but is there, and other pages\' keys are left alone', async () => {
        const { page, problems } = await openPage(browser.context);
        await page.evaluate(() => {
            localStorage.setItem('ball-isle/Star', 'i12x');
            localStorage.setItem('Star', 'i99');
        });
        assert.equal(await hook(page, 'ballisle_store_get_int', 'number', ['string', 'number'], ['Star', 3]), 3);
        // Present, only unusable: the progress load names it instead of taking it for absent.
        assert.equal(await hook(page, 'ballisle_store_has_key', 'number', ['string'], ['Star']), 1);
        await hook(page, 'ballisle_store_set_int', null, ['string', 'number'], ['Star', 4]);
        assert.equal(await hook(page, 'ballisle_store_get_int', 'number', ['string', 'number'], ['Star', 3]), 4);
        assert.equal(await page.evaluate(() => localStorage.getItem('Star')), 'i99');
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('the whole store lists its own valid keys in key order', async () => {
        // The ball demo: the game scene would go on writing its first-start keys after the clear.
        const { page, problems } = await openPage(browser.context, '?demo=balls&n=50');
        await page.evaluate(() => {
            localStorage.clear();
            localStorage.setItem('ball-isle/Zoo', 's[1,2]');
            localStorage.setItem('ball-isle/Broken', 'i1.5');
            localStorage.setItem('ball-isle/Coin', 'i300');
            localStorage.setItem('other-game/Coin', 'i1');
            localStorage.setItem('ball-isle/Name', 'sÅsa');
        });
        assert.deepEqual(JSON.parse(await hook(page, 'ballisle_store_all', 'string')),
                         [['Coin', 300], ['Name', 'Åsa'], ['Zoo', '[1,2]']]);
        assert.deepEqual(problems, []);
    });
});

describe('a browser without WebGL', () => {
    test('the page says the game cannot be shown instead of staying blank', async () => {
        const plain = await launchBrowser(['--disable-webgl']);
        try {
            const page = await plain.context.newPage();
            const pageErrors = [];
            page.on('pageerror', (error) => pageErrors.push(error.message));
            await page.goto(pageUrl);
            await page.waitForFunction(() => /WebGL2/.test(document.getElementById('status').textContent), null,
                                       { timeout: 30000 });
            assert.equal(await page.evaluate(() => window.Module.ballIsleReady), false);
            assert.ok(await page.isVisible('#status'));
            assert.deepEqual(pageErrors, []);
        } finally {
            await plain.close();
        }
    });
});

describe('a page whose packaged shapes are damaged', () => {
    test('says the game cannot start, names every record in the console and deals no level', async () => {
        const damaged = await launchBrowser();
        try {
            // Every shape record in the package's data file is blanked where the page's script
            // says it lies, so each one reads as damaged.
            const script = await (await fetch(new URL('index.js', pageUrl))).text();
            const records = [...script.matchAll(/"filename":"(\/content\/shapes\/[^"]+_Model\.json)","start":(\d+),"end":(\d+)/g)];
            assert.equal(records.length, 8);
            await damaged.context.route('**/index.data', async (route) => {
                const response = await route.fetch();
                const body = Buffer.from(await response.body());
                for (const [, , start, end] of records) body.fill(0x20, Number(start), Number(end));
                await route.fulfill({ response, body });
            });
            const page = await damaged.context.newPage();
            const pageErrors = [];
            const logs = [];
            page.on('pageerror', (error) => pageErrors.push(error.message));
            page.on('console', (message) => logs.push(message.text()));
            await page.goto(pageUrl);
            await page.waitForFunction(() => /cannot start/.test(document.getElementById('status').textContent), null,
                                       { timeout: 30000 });
            assert.equal(await page.textContent('#status'), 'The game cannot start: its shape files are missing or damaged.');
            assert.ok(await page.isVisible('#status'));
            assert.equal(await page.evaluate(() => window.Module.ballIsleReady), false);
            assert.equal(logs.filter((line) => / is damaged \(not JSON\); no shape is left to stand in$/.test(line)).length, 8,
                         logs.join('\n'));
            assert.ok(logs.some((line) => line.startsWith('ball-isle: no shape can be played')), logs.join('\n'));
            assert.deepEqual(pageErrors, []);
        } finally {
            await damaged.close();
        }
    });
});

describe('a browser set to Russian', () => {
    test('the game is told the browser\'s language and picks its translation', async () => {
        const russian = await launchBrowser([], { locale: 'ru-RU' });
        try {
            const { page, problems } = await openPage(russian.context);
            assert.equal(await hook(page, 'ballisle_system_language', 'string'), 'Russian');
            assert.equal(await hook(page, 'ballisle_language_code', 'string'), 'ru');
            assert.deepEqual(problems, []);
        } finally {
            await russian.close();
        }
    });
});
