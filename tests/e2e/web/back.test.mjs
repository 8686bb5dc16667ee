// The phone's back key in the page: it asks before leaving, a second back closes the question,
// and "Quit" leaves the page for the one before it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { hook, launchBrowser, openPage, pageUrl, waitFrames, waitReady } from './browser.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const promptOpen = (page) => hook(page, 'ballisle_quit_prompt_open', 'number');

async function waitPrompt(page, open) {
    await page.waitForFunction(
        (open) => window.Module.ccall('ballisle_quit_prompt_open', 'number', [], []) === open, open ? 1 : 0,
        { timeout: 10000 });
}

describe('the back key', () => {
    test('back asks "Quit the game?" and a second back closes the question, staying on the page', async () => {
        const { page, problems } = await openPage(browser.context, '?demo=balls&n=200');
        const url = page.url();
        assert.equal(await promptOpen(page), 0);
        await page.goBack({ waitUntil: 'commit' }).catch(() => {});
        await waitPrompt(page, true);
        await waitFrames(page, 2);
        assert.equal(page.url(), url);
        await page.goBack({ waitUntil: 'commit' }).catch(() => {});
        await waitPrompt(page, false);
        assert.equal(page.url(), url);
        // Still armed: the next back asks again.
        await page.goBack({ waitUntil: 'commit' }).catch(() => {});
        await waitPrompt(page, true);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('"Quit" leaves the page for the one before it', async () => {
        const page = await browser.context.newPage();
        await page.goto('about:blank');
        const problems = [];
        page.on('pageerror', (error) => problems.push(error.message));
        await page.goto(pageUrl);
        await waitReady(page);
        await page.goBack({ waitUntil: 'commit' }).catch(() => {});
        await waitPrompt(page, true);
        await Promise.all([
            page.waitForURL('about:blank', { timeout: 10000 }),
            // The page may already be going when the call returns.
            hook(page, 'ballisle_quit_prompt_quit', null).catch(() => {}),
        ]);
        assert.equal(page.url(), 'about:blank');
        assert.deepEqual(problems, []);
        await page.close();
    });
});
