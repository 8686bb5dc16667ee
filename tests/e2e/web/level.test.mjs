// The game scene in headless chromium: the page loads to the home page, a real tap on its play
// button starts stage 1, a tap on the model wins its first level (it has a single colour), and
// taps where a player would aim win the second, so the third level of the stage begins.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { MenuPages, hook, launchBrowser, openPage, phone, toCss, waitPage } from './browser.mjs';

const { HomePage, InGamePage, LevelFinish } = MenuPages;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

async function buttonPoint(page, name) {
    const x = await hook(page, 'ballisle_button_x', 'number', ['string'], [name]);
    const y = await hook(page, 'ballisle_button_y', 'number', ['string'], [name]);
    assert.ok(x >= 0 && y >= 0, `no ${name} button on the page`);
    return toCss(x, y);
}

describe('level play', () => {
    test('play starts stage 1 and real taps win its first two levels, so the third begins', async () => {
        // The fixed step keeps a tap within the game's 0.15 s however slowly the machine draws.
        const { page, problems } = await openPage(browser.context, '?step=1/60');
        await waitPage(page, HomePage);
        // The page's buttons slide in when it shows.
        await page.waitForTimeout(1200);
        const play = await buttonPoint(page, 'Play');
        await page.touchscreen.tap(play.x, play.y);
        await waitPage(page, InGamePage, 10000);
        await page.waitForTimeout(400);  // taps shoot 0.2 s after the start

        const shots = await hook(page, 'ballisle_shots_left', 'number');
        const ball = toCss(await hook(page, 'ballisle_front_ball_x', 'number'),
                           await hook(page, 'ballisle_front_ball_y', 'number'));
        await page.touchscreen.tap(ball.x, ball.y);
        await waitPage(page, LevelFinish, 20000);
        assert.equal(await hook(page, 'ballisle_shots_left', 'number'), shots - 1, 'one shot spent');
        // The card prepares the second level and starts it by itself.
        await waitPage(page, InGamePage, 20000);

        // The second level has colours to join: tap the best shot in view until it is won.
        let won = false;
        for (let shot = 0; shot < 12 && !won; ++shot) {
            await page.waitForTimeout(400);  // the model has landed and taps shoot again
            const x = await hook(page, 'ballisle_best_shot_x', 'number');
            const y = await hook(page, 'ballisle_best_shot_y', 'number');
            if (x < 0 || y < 0) continue;
            const at = toCss(x, y);
            await page.touchscreen.tap(at.x, at.y);
            // A shot lands after 0.5 s and its wave ends after a quarter second or more.
            won = await page.waitForFunction(
                (index) => window.Module.ccall('ballisle_page_index', 'number', [], []) === index, LevelFinish,
                { timeout: 2500 }).then(() => true, () => false);
        }
        assert.ok(won, 'the second level is won by aimed taps');
        await waitPage(page, InGamePage, 20000);  // the third level of stage 1
        assert.deepEqual(problems, []);
        await page.close();
    });
});
