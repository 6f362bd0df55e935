#include "skins/creature/Appendages.h"

#include "skins/creature/CreaturePainter.h"

void paintAppendages (CreaturePaint&) {}

void paintFin (CreaturePaint&, int, float, float, bool) {}

void paintWing (CreaturePaint&, int, bool) {}
