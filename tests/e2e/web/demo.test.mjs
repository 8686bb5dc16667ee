// The ball demo (?demo=balls&n=...) in headless chromium: touch and mouse are the one pointer,
// a tap recolours the ball under it, a drag turns the model, and the page draws the balls.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { hook, launchBrowser, openPage, phone, waitFrames } from './browser.mjs';

const NoBall = -1000;
// Input tests run on the page's fixed step: a tap is released within the game's 0.15 s, which
// at 1/60 s a frame is counted in frames however slowly a loaded machine draws them. The lighter
// model keeps them quick.
const inputDemo = '?demo=balls&n=400&step=1/60';
const centre = { x: phone.width / 2, y: phone.height / 2 };  // the model sits in the middle

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The colour id of the ball under a CSS point: the hook takes the engine's screen pixels
// (device pixels from the bottom-left), converted here on their own.
const colourAt = (page, point) => hook(page, 'ballisle_ball_color_at', 'number', ['number', 'number'],
    [point.x * phone.deviceScaleFactor, (phone.height - point.y) * phone.deviceScaleFactor]);

// A CSS point near `near` that has a ball under it (balls leave small gaps between them).
async function findBall(page, near) {
    for (let dy = 0; dy <= 8; dy += 2)
        for (let dx = 0; dx <= 8; dx += 2) {
            const point = { x: near.x + dx, y: near.y + dy };
            const colour = await colourAt(page, point);
            if (colour !== NoBall) return { point, colour };
        }
    throw new Error(`no ball near ${JSON.stringify(near)}`);
}
const taps = (page) => hook(page, 'ballisle_demo_taps', 'number');

// Waits until the demo has counted `count` taps.
async function waitTaps(page, count) {
    await page.waitForFunction((count) => window.Module.ccall('ballisle_demo_taps', 'number', [], []) >= count,
                               count, { timeout: 10000 });
}

describe('ball demo', () => {
    test('a tap on a ball recolours it, by touch and by mouse', async () => {
        const { page, problems } = await openPage(browser.context, inputDemo);
        await waitFrames(page, 2);
        // Above and left of the middle, so a pointer mirrored in x or y would hit another ball.
        const { point, colour: before } = await findBall(page, { x: centre.x - 50, y: centre.y - 70 });
        const mirrored = { x: phone.width - point.x, y: phone.height - point.y };
        const mirroredBefore = await colourAt(page, mirrored);
        assert.ok(before >= 1 && before <= 4, `a ball of the palette, found ${before}`);

        await page.touchscreen.tap(point.x, point.y);
        await waitTaps(page, 1);
        const afterTouch = await colourAt(page, point);
        assert.equal(afterTouch, (before % 4) + 1, 'the touched ball takes the next colour');
        assert.equal(await colourAt(page, mirrored), mirroredBefore, 'the ball opposite is untouched');

        await page.mouse.click(point.x, point.y);
        await waitTaps(page, 2);
        assert.equal(await colourAt(page, point), (afterTouch % 4) + 1, 'a click is the same pointer');
        assert.equal(await hook(page, 'ballisle_demo_turn_degrees', 'number'), 0, 'taps do not turn the model');
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('only the first finger down is the pointer', async () => {
        const { page, problems } = await openPage(browser.context, inputDemo);
        await waitFrames(page, 2);
        const first = await findBall(page, { x: centre.x - 50, y: centre.y - 60 });
        const second = await findBall(page, { x: centre.x + 40, y: centre.y + 50 });
        // The touch screen as chromium's devtools drive it: each event lists the fingers down.
        const touch = await page.context().newCDPSession(page);
        const at = (point, id, dx = 0) => ({ x: point.x + dx, y: point.y, id });
        await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(first.point, 1)] });
        await waitFrames(page, 1);
        // A second finger lands and drags; the first stays where it is.
        await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(first.point, 1), at(second.point, 2)] });
        for (let dx = 20; dx <= 100; dx += 20) {
            await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(first.point, 1), at(second.point, 2, dx)] });
            await waitFrames(page, 1);
        }
        await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await waitFrames(page, 3);
        assert.equal(await hook(page, 'ballisle_demo_turn_degrees', 'number'), 0, 'the second finger\'s drag turns nothing');
        assert.equal(await colourAt(page, second.point), second.colour, 'and taps nothing');
        assert.equal(await hook(page, 'ballisle_pointer_held', 'number'), 0);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('a tap beside the model hits no ball and changes nothing', async () => {
        const { page, problems } = await openPage(browser.context, inputDemo);
        const corner = { x: 10, y: 10 };
        assert.equal(await colourAt(page, corner), NoBall);
        const before = await colourAt(page, centre);
        await page.touchscreen.tap(corner.x, corner.y);
        await waitTaps(page, 1);
        assert.equal(await colourAt(page, centre), before);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('a drag turns the model and is no tap', async () => {
        const { page, problems } = await openPage(browser.context, inputDemo);
        await page.mouse.move(centre.x - 60, centre.y);
        await page.mouse.down();
        for (let step = 1; step <= 6; ++step) {
            await page.mouse.move(centre.x - 60 + step * 20, centre.y);
            await waitFrames(page, 1);
        }
        await page.mouse.up();
        await waitFrames(page, 3);
        const turned = await hook(page, 'ballisle_demo_turn_degrees', 'number');
        // 120 CSS pixels are 240 device pixels at 0.3 degrees each.
        assert.ok(Math.abs(turned - 72) < 1, `turned ${turned} degrees`);
        assert.equal(await taps(page), 0);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('hiding the page pauses the game and lifts a held press', async () => {
        const { page, problems } = await openPage(browser.context, inputDemo);
        // What the browser does when the player switches away: the page reads as hidden.
        const setHidden = (hidden) => page.evaluate((hidden) => {
            Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
            Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
        const held = () => hook(page, 'ballisle_pointer_held', 'number');
        await page.mouse.move(centre.x, centre.y);
        await page.mouse.down();
        await waitFrames(page, 2);
        assert.equal(await held(), 1);

        await setHidden(true);
        assert.equal(await hook(page, 'ballisle_app_paused', 'number'), 1);
        await waitFrames(page, 2);
        assert.equal(await held(), 0, 'the press ends when the page is hidden');
        await setHidden(false);
        assert.equal(await hook(page, 'ballisle_app_paused', 'number'), 0);

        // The button's release, after the page is back, belongs to no press.
        const tapsBefore = await taps(page);
        await page.mouse.up();
        await waitFrames(page, 3);
        assert.equal(await held(), 0);
        assert.equal(await taps(page), tapsBefore);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('with a fixed step a tap is counted in frames, not in the time they take', async () => {
        // step, frames the press is held at least, whether it is a tap (0.15 s at most)
        const cases = [
            ['1/1000', 60, true],   // at least 60 frames of the browser's, yet 0.06 s of the game's
            ['1/10', 2, false],     // two quick frames, yet 0.2 s of the game's
        ];
        for (const [step, held, isTap] of cases) {
            const { page, problems } = await openPage(browser.context, `?demo=balls&n=400&step=${step}`);
            await waitFrames(page, 2);
            const { point, colour } = await findBall(page, { x: centre.x - 50, y: centre.y - 70 });
            await page.mouse.move(point.x, point.y);
            await page.mouse.down();
            await waitFrames(page, held);
            await page.mouse.up();
            await waitFrames(page, 3);
            assert.equal(await taps(page), isTap ? 1 : 0, `step=${step}, held ${held} frames`);
            assert.equal(await colourAt(page, point), isTap ? (colour % 4) + 1 : colour, `step=${step}`);
            assert.deepEqual(problems, []);
            await page.close();
        }
    });

    test('the page draws the balls in several colours over the sky and the water', async () => {
        const { page, problems } = await openPage(browser.context, '?demo=balls&n=1000');
        await waitFrames(page, 2);
        // The page as shown, at device pixels, decoded back in the page through a 2D canvas.
        const shot = (await page.screenshot({ type: 'png', scale: 'device' })).toString('base64');
        const stats = await page.evaluate(async (shot) => {
            const picture = new Image();
            picture.src = 'data:image/png;base64,' + shot;
            await picture.decode();
            const copy = document.createElement('canvas');
            copy.width = picture.width;
            copy.height = picture.height;
            const context = copy.getContext('2d');
            context.drawImage(picture, 0, 0);
            const hues = (x0, y0, w, h) => {
                const pixels = context.getImageData(x0, y0, w, h).data;
                const seen = { red: 0, yellow: 0, green: 0, blue: 0 };
                for (let i = 0; i < pixels.length; i += 4) {
                    const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
                    if (r > 150 && g < 110 && b < 110) seen.red++;
                    else if (r > 150 && g > 130 && b < 90) seen.yellow++;
                    else if (g > 120 && r < 110 && b < 120) seen.green++;
                    else if (b > 150 && r < 110 && g < 170) seen.blue++;
                }
                return seen;
            };
            const mean = (x0, y0, w, h) => {
                const pixels = context.getImageData(x0, y0, w, h).data;
                const sum = [0, 0, 0];
                for (let i = 0; i < pixels.length; i += 4) for (let c = 0; c < 3; ++c) sum[c] += pixels[i + c];
                return sum.map((s) => s / (pixels.length / 4));
            };
            const w = copy.width, h = copy.height;
            return { model: hues(w * 0.3, h * 0.35, w * 0.4, h * 0.3), sky: mean(0, h * 0.25, w, h * 0.05),
                     water: mean(0, h * 0.9, w, h * 0.1), width: w, height: h };
        }, shot);
        assert.equal(stats.width, phone.width * phone.deviceScaleFactor);
        for (const colour of ['red', 'yellow', 'green', 'blue'])
            assert.ok(stats.model[colour] > 500, `${colour} balls in the middle: ${JSON.stringify(stats.model)}`);
        const [skyR, skyG, skyB] = stats.sky;
        assert.ok(skyB > 200 && skyR > 120, `a light sky at the top: ${stats.sky}`);
        const [waterR, , waterB] = stats.water;
        assert.ok(waterB > waterR + 60 && waterB < skyB, `deeper blue water at the bottom: ${stats.water}`);
        assert.deepEqual(problems, []);
        await page.close();
    });
});
