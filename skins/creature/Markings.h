#pragma once

struct CreaturePaint;

/** The row's back markings: none, bands, spots, chevrons or diamonds. */
void paintMarkings (CreaturePaint& paint);
