#pragma once

struct CreaturePaint;

/** The tail of the paint's family when it belongs to the pass asked for. Stand-in until the tail painters
    land: draws nothing. */
void paintTail (CreaturePaint& paint, bool rearPass);
