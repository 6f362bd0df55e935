#pragma once

struct CreaturePaint;

// Limbs, fins and wings of the creature families.

/** The rear pass of legs, fins, wings and tentacles, by body family. */
void paintAppendages (CreaturePaint& paint);

/** A two-segment leg at a body index; tone 1 near and 0.72 far; a paw with toes and claws, or talons. */
void paintLeg (CreaturePaint& paint, int index, float tone, bool withPaw);

/** A fan fin of 7 rays at a body index; size scales the rays, tone darkens it. */
void paintFin (CreaturePaint& paint, int index, float size, float tone, bool front);

/** A wing of three feather rows rooted at a body index. */
void paintWing (CreaturePaint& paint, int index, bool front);

/** The body index where the wings are rooted. */
int wingRootIndex (const CreaturePaint& paint);

/** One jointed leg (two segments and a claw) on side -1 or +1 of the body. */
void paintJointedLeg (CreaturePaint& paint, int index, int side, float spread);
