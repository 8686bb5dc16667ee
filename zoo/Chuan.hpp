#pragma once
// The boat of a zoo area: it carries the player to another area. Sailing forward from an area
// the first time is gated until all six zoos of the area are built (a counter sign shows how many
// are); once the player has travelled on, the boat sails at once. On arrival the camera is set on
// the destination's zoo most worth a visit.
//
// Set up with the scene; the driver starts it (Init) and forwards taps on it and its counter.
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
}  // namespace platform

class Chuan : public platform::Behaviour {
public:
    // ---- Set up with the scene ----
    int thisSceneIndex = 0;   // this area s (zoos 6s .. 6s+5)
    int goToIndex = 1;        // the area the boat sails to
    platform::ObjectRef<platform::GameObject> jindu;    // the counter sign; first child "<built>/6"
    platform::ObjectRef<platform::GameObject> newTrans; // shown instead once the gate is gone; first child a text

    // ---- Run-time ----
    bool isGoToNext = false;  // the trip has started; taps refused

    // Counter or marker, as the gate says.
    void Init();
    // The counter: built zoos of this area "/6".
    void FreshCollect();
    // Taps on the boat and on its counter (the same): the travel popup when gated, else sail.
    void OnChuanClick();
    void OnJinDuClick();
    // Sails: the trip starts (isGoToNext), the screen is covered and the destination loaded at
    // calZooIndex, asked once the cover has shut.
    void gotoNext();
    // The destination's zoo index to land on: the first of a zoo ready to collect, one whose next
    // level the balance pays, one whose animal can be upgraded (the area's zoo-pick queries),
    // and getGoToSceneMax.
    int calZooIndex();
    // The destination's highest built zoo whose animal is rescued, from CurrentZooIndex down;
    // its first zoo when there is none.
    int getGoToSceneMax();
    // Whether the trip is gated: forward and not yet travelled on from this area (asking writes
    // "FirstOutLst", grown to this area, as IsFirstOut does).
    bool IsGated() const;

    // The area the boat of area `sceneIndex` sails to: the next one, and from the last area back
    // to the first.
    static int DestinationOf(int sceneIndex);
};
