// Small value types shared by the engine and the game: 2D and 3D vectors,
// rotations (quaternions and Euler angles in degrees) and colours, with the
// interpolation and clamping the scenes need. Plain data; no engine state.
#pragma once

#include <algorithm>
#include <cmath>

namespace shunter {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    friend Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    Vec2& operator+=(Vec2 b) { x += b.x; y += b.y; return *this; }
    Vec2& operator-=(Vec2 b) { x -= b.x; y -= b.y; return *this; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    float length() const { return std::sqrt(x * x + y * y); }
    // The unit vector in the same direction; zero stays zero.
    Vec2 normalized() const { float l = length(); return l > 0 ? Vec2{x / l, y / l} : Vec2{}; }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // Unsigned angle between two directions in degrees, 0..180; 0 when either is zero.
    static float angle(Vec2 a, Vec2 b) {
        float d = a.length() * b.length();
        if (d <= 0) return 0;
        return std::acos(std::clamp(dot(a, b) / d, -1.f, 1.f)) * 57.29577951308232f;
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    Vec3& operator+=(Vec3 b) { x += b.x; y += b.y; z += b.z; return *this; }
    Vec3& operator-=(Vec3 b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const { float l = length(); return l > 0 ? *this / l : Vec3{}; }
    Vec2 xy() const { return {x, y}; }
    static Vec3 from(Vec2 v, float z = 0) { return {v.x, v.y, z}; }
    static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    // Component by component, as scales combine.
    static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

inline constexpr float DegToRad = 0.017453292519943295f;
inline constexpr float RadToDeg = 57.29577951308232f;

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.f, 1.f); }
// Interpolation with t clamped to 0..1, as the game's animations expect.
inline float lerp(float a, float b, float t) { t = clamp01(t); return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { t = clamp01(t); return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { t = clamp01(t); return a + (b - a) * t; }
// Moves current towards target by at most maxDelta without overshooting.
inline Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float l = d.length();
    return (l <= maxDelta || l == 0) ? target : current + d / l * maxDelta;
}

// A rotation as a unit quaternion. Euler angles are in degrees and apply about
// z, then x, then y, so a 2D turn is simply eulerAngles().z.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat angleAxis(float degrees, Vec3 axis) {
        Vec3 n = axis.normalized();
        float h = degrees * DegToRad * 0.5f, s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    static Quat euler(float xDeg, float yDeg, float zDeg) {
        return angleAxis(yDeg, {0, 1, 0}) * angleAxis(xDeg, {1, 0, 0}) * angleAxis(zDeg, {0, 0, 1});
    }
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }

    // Degrees, each in 0..360.
    Vec3 eulerAngles() const {
        auto wrap = [](float a) { a = std::fmod(a, 360.f); return a < 0 ? a + 360.f : a; };
        float sx = 2 * (w * x - y * z);
        float ax = std::fabs(sx) >= 1 ? std::copysign(90.f, sx) : std::asin(sx) * RadToDeg;
        float ay = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * RadToDeg;
        float az = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * RadToDeg;
        return {wrap(ax), wrap(ay), wrap(az)};
    }

    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vec3 operator*(Quat q, Vec3 v) {
        Vec3 u{q.x, q.y, q.z};
        Vec3 t = Vec3::cross(u, v) * 2.f;
        return v + t * q.w + Vec3::cross(u, t);
    }
    friend bool operator==(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 0 ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float angle(Quat a, Quat b) {
        float d = std::fabs(dot(a.normalized(), b.normalized()));
        return d >= 1 ? 0.f : 2 * std::acos(d) * RadToDeg;
    }
    // Spherical interpolation along the shorter arc, t clamped to 0..1.
    static Quat slerp(Quat a, Quat b, float t) {
        t = clamp01(t);
        float d = dot(a, b);
        if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
        if (d > 0.9995f)
            return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
        float th = std::acos(d), s = std::sin(th);
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
};

// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
};

}  // namespace shunter
