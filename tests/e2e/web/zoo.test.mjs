// The first zoo visit in headless chromium at phone size: from the home page of a store prepared
// with the first animal rescued and coins for the first build, real taps take the zoo button,
// tap the first enclosure where the tap hand points, and build it on the upgrade page; the stars
// fly to the counter and the store holds the new zoo, its stars and the coins paid.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';

import {
    MenuPages, hook, launchBrowser, openPage, reload, storedInt, storedText, toCss, waitButton, waitPage,
} from './browser.mjs';

const { HomePage } = MenuPages;
// The zoo's pages, as the zoo page hook reports them.
const ZooPages = { CollectPage: 0, ZooUpPage: 1 };

// The first zoo's build: its price and the stars it awards (content/Zoo/ZooLvData.json).
const buildPrice = 150;
const buildStars = 7;
const startCoins = 400;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

async function waitZooPage(page, index, timeout = 60000) {
    await page.waitForFunction(
        (index) => window.Module.ccall('ballisle_zoo_page_index', 'number', [], []) === index, index, { timeout });
}

const zooLevels = async (page) => JSON.parse((await storedText(page, 'ZooLevelDic')) || '{}');

async function picture(page, name) {
    if (process.env.BALL_ISLE_WEB_PICTURES)
        await page.screenshot({ path: path.join(process.env.BALL_ISLE_WEB_PICTURES, name) });
}

describe('zoo', () => {
    test('the first zoo is built by taps from the home page', async () => {
        const { page, problems } = await openPage(browser.context, '?step=1/60&seed=1&video=never');
        // A player who has rescued the first animal and won coins, before any zoo is built.
        await page.evaluate((coins) => {
            localStorage.setItem('ball-isle/CurrentStage', 'i4');
            localStorage.setItem('ball-isle/CurrentStageType', 'i1');
            localStorage.setItem('ball-isle/CurrentAnimalIndex', 'i1');
            localStorage.setItem('ball-isle/CurrentZooIndex', 'i0');
            localStorage.setItem('ball-isle/CurrentCoin', `i${coins}`);
        }, startCoins);
        await reload(page);
        await waitPage(page, HomePage);
        const zoo = await waitButton(page, 'Zoo');
        await page.waitForTimeout(1200);  // the home page's buttons slide in
        await page.touchscreen.tap(zoo.x, zoo.y);

        // Behind the cover the first area loads; the collection page shows once it has opened.
        await waitZooPage(page, ZooPages.CollectPage);
        assert.equal(await hook(page, 'ballisle_scene_name', 'string'), 'Scene0');
        await page.waitForTimeout(600);
        await picture(page, 'zoo-first-visit.png');
        const x = await hook(page, 'ballisle_zoo_tap_x', 'number', ['number'], [0]);
        const y = await hook(page, 'ballisle_zoo_tap_y', 'number', ['number'], [0]);
        assert.ok(x >= 0 && y >= 0, 'the first enclosure is in view on arrival');
        const enclosure = toCss(x, y);
        await page.touchscreen.tap(enclosure.x, enclosure.y);

        // The camera comes close and the upgrade page's panel slides in with the build button.
        await waitZooPage(page, ZooPages.ZooUpPage, 20000);
        const build = await waitButton(page, 'ZooUpBtn');
        await picture(page, 'zoo-upgrade-page.png');
        assert.deepEqual((await zooLevels(page))['0'] ?? [0, 0], [0, 0], 'nothing is built before the tap');
        await page.touchscreen.tap(build.x, build.y);

        // The zoo's level is stored at once; its animal and the next zoo follow once the stars
        // have landed (about 1.4 s of game time, longer on a slow software renderer).
        await page.waitForFunction(
            () => window.Module.ccall('ballisle_store_get_int', 'number', ['string', 'number'], ['CurrentZooIndex', -1]) === 1,
            null, { timeout: 60000 });
        assert.deepEqual((await zooLevels(page))['0'], [1, 1], 'zoo 0 is built with its first animal level');
        assert.equal(await storedInt(page, 'CurrentCoin'), startCoins - buildPrice, 'the build cost its price');
        assert.equal(await storedInt(page, 'CurrentStar'), buildStars, 'every star of the build landed');
        await picture(page, 'zoo-built.png');
        assert.deepEqual(problems, []);
        await page.close();
    });
});
