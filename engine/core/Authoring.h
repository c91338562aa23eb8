#pragma once
// What an authoring command sees: its text arguments and a drawing to fill. The authoring tool
// builds one per run, checks the argument count against the command's parameter names first,
// and prints the drawing afterwards.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"

namespace engine {

// Spheres and lines with colours, in world space: what a command shows of its work.
struct Drawing {
    struct Sphere {
        Vector3 center;
        float radius = 0;
        Color color;
    };
    struct Line {
        Vector3 from, to;
        Color color;
    };
    std::vector<Sphere> spheres;
    std::vector<Line> lines;

    void AddSphere(const Vector3& center, float radius, const Color& color) { spheres.push_back({center, radius, color}); }
    void AddLine(const Vector3& from, const Vector3& to, const Color& color) { lines.push_back({from, to, color}); }
    bool empty() const { return spheres.empty() && lines.empty(); }
};

class CommandContext {
public:
    explicit CommandContext(std::vector<std::string> args) : args_(std::move(args)) {}

    size_t count() const { return args_.size(); }
    // The argument at index, read as asked. Throws std::invalid_argument naming the argument when
    // it is missing or does not read as the whole of a number (or true/false for Bool).
    const std::string& Text(size_t index) const;
    float Float(size_t index) const;
    int Int(size_t index) const;
    bool Bool(size_t index) const;

    Drawing draw;

private:
    std::vector<std::string> args_;
};

}  // namespace engine
