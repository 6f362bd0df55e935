#include "skins/creature/Tails.h"

#include "skins/creature/CreaturePainter.h"

void paintTail (CreaturePaint&, bool) {}
