#pragma once

struct CreaturePaint;

/** The family's scale rings, armour plates or spots and suckers over the clipped body (full detail). */
void paintScales (CreaturePaint& paint);
