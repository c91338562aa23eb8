#pragma once
// The authoring tool: opens a scene or template file in edit mode (no lifecycle calls), acts on
// one object given by its path and saves the file back. One action per run:
//
//   scene_tool FILE list                               objects, components, fields, commands
//   scene_tool FILE add PATH TYPE                      adds the component, runs its reset notice
//   scene_tool FILE run PATH TYPE.COMMAND [ARGS...]    runs a command, prints what it draws
//   scene_tool FILE set PATH TYPE.FIELD JSON           sets a field that is not read-only
//
// The file is written only when the action succeeded; any refusal leaves it as it was and ends
// with a non-zero status. Needs an engine of this run (made by main, or by a test's fixture).
#include <iosfwd>
#include <string>
#include <vector>

namespace scene_tool {

enum Status { kOk = 0, kFailed = 1, kUsage = 2 };

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

void PrintUsage(std::ostream& err);

}  // namespace scene_tool
