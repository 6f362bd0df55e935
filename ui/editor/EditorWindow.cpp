#include "ui/editor/PluginEditor.h"

// Window modes, the plug-in's pop-out window and the standalone window's region. The plain window is all there
// is so far: these keep the editor in its normal window.

void NewProjectAudioProcessorEditor::applyWindowMode() {}
void NewProjectAudioProcessorEditor::applyWindowStyle() {}
void NewProjectAudioProcessorEditor::removeWindowStyle() {}
void NewProjectAudioProcessorEditor::refreshRenderers() {}
void NewProjectAudioProcessorEditor::rebuildWindowRegion (bool) {}
void NewProjectAudioProcessorEditor::setPoppedOut (bool) {}
void NewProjectAudioProcessorEditor::queuePopOut() {}
void NewProjectAudioProcessorEditor::parkView() {}
void NewProjectAudioProcessorEditor::returnFromPopOut() {}
void NewProjectAudioProcessorEditor::popOutUpkeep() {}

bool NewProjectAudioProcessorEditor::windowBackgroundIsClear() const
{
    // Only a see-through shaped window leaves the background unpainted; there is none on this platform yet.
    return false;
}
