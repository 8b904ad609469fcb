#pragma once

#include <optional>
#include <string>

class CTessaryDoc;

// The status prompt of undo or redo naming the step it would take, such as "撤销 绘制"; none
// for other commands and when there is no such step.
std::optional<std::string> HistoryPrompt(unsigned commandId, const CTessaryDoc& document);
