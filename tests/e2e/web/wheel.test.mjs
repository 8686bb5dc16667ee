// The boss win in headless chromium at phone size: from the home page of a store prepared at
// the boss stage 5, real taps play the level to its win, spin the lottery wheel once (no video
// is ever ready here, so the free spin is the only one), and take the next button back home with
// the prize kept.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import {
    MenuPages, hook, launchBrowser, openPage, pageIndex, reload, storedInt, storedText, toCss, waitButton, waitPage,
} from './browser.mjs';

const { HomePage, InGamePage, WinPage } = MenuPages;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

describe('boss win', () => {
    test('a boss level won by real taps opens the wheel, its spin pays, and next goes home', async () => {
        const { page, problems } = await openPage(browser.context, '?step=1/60&video=never');
        // The progress of a player who has reached the boss stage 5.
        await page.evaluate(() => {
            localStorage.setItem('ball-isle/CurrentStage', 'i5');
            localStorage.setItem('ball-isle/CurrentLevel', 'i0');
            localStorage.setItem('ball-isle/CurrentStageType', 'i2');
            localStorage.setItem('ball-isle/CurrentCoin', 'i0');
        });
        await reload(page);
        await waitPage(page, HomePage);
        const play = await waitButton(page, 'Play');
        await page.waitForTimeout(1200);  // the home page's buttons slide in
        await page.touchscreen.tap(play.x, play.y);
        await waitPage(page, InGamePage, 10000);

        // Tap the best shot in view until the level is won.
        let won = false;
        for (let shot = 0; shot < 40 && !won; ++shot) {
            await page.waitForTimeout(400);  // the model has landed and taps shoot again
            const x = await hook(page, 'ballisle_best_shot_x', 'number');
            const y = await hook(page, 'ballisle_best_shot_y', 'number');
            if (x >= 0 && y >= 0) {
                const at = toCss(x, y);
                await page.touchscreen.tap(at.x, at.y);
            }
            won = await page.waitForFunction(
                (index) => window.Module.ccall('ballisle_page_index', 'number', [], []) === index, WinPage,
                { timeout: 2500 }).then(() => true, () => false);
            assert.ok([InGamePage, WinPage, -1].includes(await pageIndex(page)), 'the level is still played or won');
        }
        assert.ok(won, 'the boss level is won by aimed taps');
        assert.equal(await storedInt(page, 'CurrentStage'), 6, 'the win moved on to the next stage');

        const skinsBefore = await storedText(page, 'SkinOwnedLst');
        const spin = await waitButton(page, 'Spin');
        await page.waitForTimeout(800);  // the free spin pops in
        await page.touchscreen.tap(spin.x, spin.y);
        // The wheel turns for about 4 s of game time and its coins fly for 3 s more; with no video
        // to offer, next follows the prize. The page steps a fixed 1/60 s a frame, so on a slow
        // machine's software renderer those seconds take several times as long.
        const next = await waitButton(page, 'Next', 90000);
        assert.equal(await pageIndex(page), WinPage, 'the page stays while the prize is paid');
        const coins = await storedInt(page, 'CurrentCoin');
        const skinsAfter = await storedText(page, 'SkinOwnedLst');
        assert.ok([150, 200, 500].includes(coins) || (coins === 0 && skinsAfter !== skinsBefore),
                  `one prize was kept: ${coins} coins, skins ${skinsBefore} -> ${skinsAfter}`);

        await page.waitForTimeout(300);
        await page.touchscreen.tap(next.x, next.y);
        await waitPage(page, HomePage, 60000);
        assert.equal(await storedInt(page, 'CurrentCoin'), coins, 'leaving pays nothing more');
        assert.deepEqual(problems, []);
        await page.close();
    });
});
