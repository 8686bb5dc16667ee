#pragma once
// The zoo scene's two pages; the value is also the page's place in ZooUIManager::zopages.
enum class ZooPages { CollectPage = 0, ZooUpPage = 1 };
