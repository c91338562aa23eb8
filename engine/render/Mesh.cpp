/*
 * Computes and checks mesh data, generates the built-in shapes and loads named meshes from JSON.
 * Each shape is put together in a Builder with outward normals and no care for triangle order,
 * then Done lets FixWinding settle the winding from those normals. Load goes from the name cache
 * to the file, and checks the indices before anything follows them into the vertex array. Built-in
 * shapes live in a static array apart from the name cache, so Clear leaves them alone.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"

namespace engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Follows the indices unchecked, so the mesh must pass Validate first. Vertices that share a
// position but not an index get separate normals, which keeps the seams between them hard.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Clockwise front faces: (b - a) x (c - a) points outwards.
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product's length is twice the triangle's area, so adding it before normalising
        // lets large triangles weigh more at a shared vertex.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n.Normalize();
}

// Needs one normal per vertex and does nothing otherwise. For the plane, b - a = (10, 0, 0) and c
// - a = (10, 0, 10), whose cross product (0, -100, 0) opposes the upward normals, so b and c are
// swapped.
void Mesh::FixWinding() {
    if (normals.size() != vertices.size()) return;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // Summing the three normals judges a smooth shape by their average direction; a product of
        // 0, as for a triangle without area, leaves the order alone.
        if (Vector3::Dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(triangles[t + 1], triangles[t + 2]);
    }
}

bool Mesh::Validate(std::string* problem) const {
    auto fail = [&](std::string p) {
        if (problem) *problem = std::move(p);
        return false;
    };
    if (triangles.size() % 3 != 0) return fail("triangle list length is not a multiple of 3");
    for (uint32_t i : triangles)
        if (i >= vertices.size()) return fail("triangle index " + std::to_string(i) + " out of range");
    if (!normals.empty() && normals.size() != vertices.size()) return fail("normals do not match the vertices");
    if (!uv.empty() && uv.size() != vertices.size()) return fail("uv do not match the vertices");
    return true;
}

namespace {

constexpr int kSegments = 20;
// Must stay even: the capsule splits at ring kRings / 2, which is the equator only then (7 of 14,
// phi = PI / 2).
constexpr int kRings = 14;

struct Builder {
    Mesh m;
    uint32_t Add(Vector3 p, Vector3 n, Vector2 t) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(t);
        return static_cast<uint32_t>(m.vertices.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { m.triangles.insert(m.triangles.end(), {a, b, c}); }
    void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A flat rectangle around centre spanned by u and v (full lengths), facing n.
    void Face(Vector3 centre, Vector3 u, Vector3 v, Vector3 n) {
        const uint32_t a = Add(centre - u * 0.5f - v * 0.5f, n, {0, 0});
        const uint32_t b = Add(centre + u * 0.5f - v * 0.5f, n, {1, 0});
        const uint32_t c = Add(centre + u * 0.5f + v * 0.5f, n, {1, 1});
        const uint32_t d = Add(centre - u * 0.5f + v * 0.5f, n, {0, 1});
        QuadIdx(a, b, c, d);
    }
    std::shared_ptr<Mesh> Done(const char* name) {
        m.name = name;
        m.FixWinding();
        m.RecalculateBounds();
        return std::make_shared<Mesh>(std::move(m));
    }
};

std::shared_ptr<Mesh> MakeBox() {
    Builder b;
    const Vector3 X = Vector3::right(), Y = Vector3::up(), Z = Vector3::forward();
    // Each side gets its own four vertices, 24 in all, since a corner shared by three sides could
    // not hold three normals.
    b.Face(X * 0.5f, Z, Y, X);
    b.Face(X * -0.5f, Z, Y, X * -1.0f);
    b.Face(Y * 0.5f, X, Z, Y);
    b.Face(Y * -0.5f, X, Z, Y * -1.0f);
    b.Face(Z * 0.5f, X, Y, Z);
    b.Face(Z * -0.5f, X, Y, Z * -1.0f);
    return b.Done("Cube");
}

std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    b.Face(Vector3::zero(), Vector3(10, 0, 0), Vector3(0, 0, 10), Vector3::up());
    return b.Done("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    b.Face(Vector3::zero(), Vector3::right(), Vector3::up(), Vector3::back());
    return b.Done("Quad");
}

// A latitude-longitude sphere of radius 0.5 whose two halves are pulled apart by stretch along y
// (0 for a sphere, 1 for the capsule's 2-unit height).
std::shared_ptr<Mesh> MakeRound(float stretch, const char* name) {
    Builder b;
    const int rings = stretch > 0 ? kRings + 1 : kRings;  // the capsule repeats the equator
    std::vector<uint32_t> prev, cur;
    for (int r = 0; r <= rings; ++r) {
        int k = r;
        float offset = 0;
        if (stretch > 0) {
            // With 14 rings the capsule runs r from 0 to 15: r = 7 gives k = 7 raised by 0.5 and r
            // = 8 gives k = 7 again lowered by 0.5, so the quads between these two form the
            // straight wall. The poles land at y = 1 and -1.
            k = r <= kRings / 2 ? r : r - 1;
            offset = r <= kRings / 2 ? stretch * 0.5f : -stretch * 0.5f;
        }
        const float phi = Mathf::PI * static_cast<float>(k) / kRings;  // 0 at the top
        cur.clear();
        // The last column repeats the first position with u = 1; sharing the vertices instead
        // would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= kSegments; ++s) {
            const float theta = 2 * Mathf::PI * static_cast<float>(s) / kSegments;
            const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            cur.push_back(b.Add(n * 0.5f + Vector3(0, offset, 0), n,
                                {static_cast<float>(s) / kSegments, 1.0f - static_cast<float>(r) / rings}));
        }
        if (r > 0)
            for (int s = 0; s < kSegments; ++s) b.QuadIdx(prev[s], prev[s + 1], cur[s + 1], cur[s]);
        prev = cur;
    }
    // Triangles at the poles are degenerate on one side; FixWinding only needs the other.
    auto mesh = b.Done(name);
    return mesh;
}

std::shared_ptr<Mesh> MakeCylinder() {
    Builder b;
    std::vector<uint32_t> top, bottom;
    for (int s = 0; s <= kSegments; ++s) {
        const float theta = 2 * Mathf::PI * static_cast<float>(s) / kSegments;
        const Vector3 n(std::cos(theta), 0, std::sin(theta));
        const float u = static_cast<float>(s) / kSegments;
        top.push_back(b.Add(n * 0.5f + Vector3(0, 1, 0), n, {u, 1}));
        bottom.push_back(b.Add(n * 0.5f + Vector3(0, -1, 0), n, {u, 0}));
    }
    for (int s = 0; s < kSegments; ++s) b.QuadIdx(bottom[s], bottom[s + 1], top[s + 1], top[s]);
    // The caps need vertices of their own because the wall's normals point sideways. One index
    // order serves both: it winds the top cap the wrong way, and FixWinding turns it.
    for (float side : {1.0f, -1.0f}) {
        const Vector3 n(0, side, 0);
        const uint32_t centre = b.Add(Vector3(0, side, 0), n, {0.5f, 0.5f});
        std::vector<uint32_t> ring;
        for (int s = 0; s <= kSegments; ++s) {
            const float theta = 2 * Mathf::PI * static_cast<float>(s) / kSegments;
            const float c = std::cos(theta), sn = std::sin(theta);
            ring.push_back(b.Add(Vector3(c * 0.5f, side, sn * 0.5f), n, {0.5f + c * 0.5f, 0.5f + sn * 0.5f}));
        }
        for (int s = 0; s < kSegments; ++s) b.Tri(centre, ring[s], ring[s + 1]);
    }
    return b.Done("Cylinder");
}

struct NamedCache {
    std::map<std::string, MeshPtr, std::less<>> meshes;
};
NamedCache& Named() {
    static NamedCache c;
    return c;
}

// May leave some vectors in `out` when it fails, so the caller must drop them.
bool ReadVectors3(const Json& in, std::vector<Vector3>& out) {
    if (!in.is_array()) return false;
    for (const Json& v : in) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) return false;
        out.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    return true;
}

}  // namespace

MeshPtr Meshes::Builtin(MeshKind kind) {
    // By MeshKind's value, made together on first use; Named and anything else has none.
    static const MeshPtr shapes[] = {MakeBox(),      MakePlane(),   MakeQuad(), MakeRound(0, "Sphere"),
                                     MakeCylinder(), MakeRound(1, "Capsule")};
    // Ties the array order above to the enum: a kind inserted before Capsule would otherwise
    // return the wrong shape.
    static_assert(static_cast<int>(MeshKind::Capsule) == 5 && static_cast<int>(MeshKind::Named) == 6);
    const auto i = static_cast<size_t>(kind);
    return i < std::size(shapes) ? shapes[i] : nullptr;
}

// Failures are not cached, so each further call for a bad name reads the file and logs again;
// MeshRenderer::GetMesh keeps its own record of a miss, which avoids that.
MeshPtr Meshes::Load(const std::string& name) {
    if (auto it = Named().meshes.find(name); it != Named().meshes.end()) return it->second;
    if (name.empty() || !Engine::Current()) return nullptr;
    const std::string path = (std::filesystem::path(App::assetsRoot()) / "meshes" / (name + ".json")).string();
    Json file;
    if (!assets::ReadFile(path, file)) {
        Log::Error("Meshes: cannot read " + path);
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    // The is_object test comes first because value needs an object; missing vertices become a
    // null, which ReadVectors3 refuses.
    bool ok = file.is_object() && ReadVectors3(file.value("vertices", Json()), mesh->vertices);
    if (ok && file.contains("triangles") && file["triangles"].is_array()) {
        for (const Json& i : file["triangles"]) {
            if (!i.is_number_unsigned()) {
                ok = false;
                break;
            }
            mesh->triangles.push_back(i.get<uint32_t>());
        }
    } else {
        ok = false;
    }
    // Normals that are present but malformed fail the whole file; they are worked out below only
    // when absent or an empty list.
    if (ok && file.contains("normals")) ok = ReadVectors3(file["normals"], mesh->normals);
    if (ok && file.contains("uv") && file["uv"].is_array())
        for (const Json& t : file["uv"])
            if (t.is_array() && t.size() == 2 && t[0].is_number() && t[1].is_number())
                mesh->uv.emplace_back(t[0].get<float>(), t[1].get<float>());
    std::string problem = "expected vertices and triangles";
    if (ok && file.contains("subMeshCount")) {
        const Json& n = file["subMeshCount"];
        ok = n.is_number_unsigned() && n.get<uint64_t>() >= 1 && n.get<uint64_t>() <= 1024;
        if (ok)
            mesh->subMeshCount = n.get<int>();
        else
            problem = "subMeshCount is not a whole number from 1 to 1024";
    }
    if (!ok || !mesh->Validate(&problem)) {
        Log::Error("Meshes: malformed " + path + ": " + problem);
        return nullptr;
    }
    if (mesh->normals.empty()) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    Named().meshes[name] = mesh;
    return mesh;
}

// Replaces any mesh held under the name, loaded or registered; a renderer that has already looked
// the name up keeps its earlier result.
void Meshes::Register(const std::string& name, MeshPtr mesh) { Named().meshes[name] = std::move(mesh); }
void Meshes::Clear() { Named().meshes.clear(); }

}  // namespace engine
