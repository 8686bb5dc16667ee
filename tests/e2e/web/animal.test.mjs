// The first animal stage in headless chromium, from a store prepared at it: real taps win the
// level, and the real animal's end action runs with its shadows (their depth picture, the
// animal's shadowed program and the water's catcher all build in WebGL2) on to the win page.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';

import { MenuPages, hook, launchBrowser, openPage, pageIndex, phone, reload, toCss, waitPage } from './browser.mjs';

const { HomePage, InGamePage, WinPage } = MenuPages;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

describe('animal stage', () => {
    test('the first animal is won by taps and its end action draws its shadows', async () => {
        const { page, problems, logs } = await openPage(browser.context, '?step=1/60&seed=1');
        await page.evaluate(() => {
            localStorage.setItem('ball-isle/CurrentStage', 'i3');
            localStorage.setItem('ball-isle/CurrentStageType', 'i3');
            localStorage.setItem('ball-isle/CurrentAnimalIndex', 'i0');
        });
        await reload(page);
        await waitPage(page, HomePage);
        await page.waitForTimeout(1200);  // the home page's buttons slide in
        const play = toCss(await hook(page, 'ballisle_button_x', 'number', ['string'], ['Play']),
                           await hook(page, 'ballisle_button_y', 'number', ['string'], ['Play']));
        await page.touchscreen.tap(play.x, play.y);
        await waitPage(page, InGamePage, 10000);

        // Tap the best shot in view until the real animal shows (taps during the win's burst
        // are refused by the game, so a spare one does no harm).
        const shown = () => hook(page, 'ballisle_animal_shown', 'number');
        for (let shot = 0; shot < 25 && (await shown()) === 0; ++shot) {
            await page.waitForTimeout(400);
            const x = await hook(page, 'ballisle_best_shot_x', 'number');
            const y = await hook(page, 'ballisle_best_shot_y', 'number');
            if (x >= 0 && y >= 0) {
                const at = toCss(x, y);
                await page.touchscreen.tap(at.x, at.y);
            }
            await page.waitForFunction(() => window.Module.ccall('ballisle_animal_shown', 'number', [], []) === 1,
                                       null, { timeout: 1500 }).catch(() => {});
        }
        await page.waitForFunction(() => window.Module.ccall('ballisle_animal_shown', 'number', [], []) === 1, null,
                                   { timeout: 15000 });
        // It turns back to the player over 1.5 s, then squashes and stretches: then the win page.
        await page.waitForTimeout(1900);
        if (process.env.BALL_ISLE_WEB_PICTURES)
            await page.screenshot({ path: path.join(process.env.BALL_ISLE_WEB_PICTURES, 'animal-end.png') });
        await waitPage(page, WinPage, 20000);
        assert.equal(await pageIndex(page), WinPage);
        const failed = logs.filter((line) => /program failed|not drawn|without shadows/.test(line));
        assert.deepEqual(failed, [], 'every shadow program builds in WebGL2');
        assert.deepEqual(problems, []);
        await page.close();
    });
});
