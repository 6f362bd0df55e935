#pragma once

struct CreaturePaint;

// Limbs, fins and wings of the creature families. Stand-ins until the limb painters land: they draw nothing.

/** The rear pass of legs, fins, wings and tentacles, by body family. */
void paintAppendages (CreaturePaint& paint);

/** A fan fin at a body index; size scales the rays, tone 1 near and 0.72 far. */
void paintFin (CreaturePaint& paint, int index, float size, float tone, bool front);

/** A wing of three feather rows rooted at a body index. */
void paintWing (CreaturePaint& paint, int index, bool front);
