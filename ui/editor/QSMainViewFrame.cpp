#include "ui/editor/QSMainView.h"

void QSMainView::handleControllerFrame()
{
}
