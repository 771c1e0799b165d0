#include "hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace couleurs {
namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double pi = std::numbers::pi;

Vec3 produit(const Mat3& m, const Vec3& v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// RVB linéaire (0..100) vers XYZ D65, et retour.
constexpr Mat3 rvbVersXyz{{{0.41233895, 0.35762064, 0.18051042},
                           {0.2126, 0.7152, 0.0722},
                           {0.01932141, 0.11916382, 0.95034478}}};

// Adaptation chromatique CAT16.
constexpr Mat3 xyzVersCones{{{0.401288, 0.650173, -0.051461},
                             {-0.250268, 1.204414, 0.045854},
                             {-0.002079, 0.048952, 0.953127}}};

// Les matrices de retour sont les inverses exactes des matrices d'aller, pour que l'aller-retour
// d'une couleur ne dérive pas.
Mat3 inverse(const Mat3& m)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 r;
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

const Mat3 xyzVersRvb = inverse(rvbVersXyz);
const Mat3 conesVersXyz = inverse(xyzVersCones);

double lineariser(int composante)
{
    const double v = composante / 255.0;
    const double l = v <= 0.040449936 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    return l * 100.0;
}

int delineariser(double lineaire)
{
    const double v = lineaire / 100.0;
    const double d = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
    return std::clamp(static_cast<int>(std::lround(d * 255.0)), 0, 255);
}

quint32 argbDepuisLineaire(const Vec3& rvb)
{
    return 0xFF000000u | (quint32(delineariser(rvb[0])) << 16) |
           (quint32(delineariser(rvb[1])) << 8) | quint32(delineariser(rvb[2]));
}

double signe(double x) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0); }

// Conditions de vision par défaut de Material 3, calculées une fois.
struct Conditions {
    double n, aw, nbb, ncb, c, nc, fl, flRacine, z;
    Vec3 rvbD;

    Conditions()
    {
        const Vec3 blanc{95.047, 100.0, 108.883};
        const double luminanceAdaptation = (200.0 / pi) * yDepuisLstar(50.0) / 100.0;
        const double fondLstar = 50.0;
        const double entourage = 2.0;

        const Vec3 rvbBlanc = produit(xyzVersCones, blanc);
        const double f = 0.8 + entourage / 10.0;
        c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0)
                     : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
        double d = f * (1.0 - (1.0 / 3.6) * std::exp((-luminanceAdaptation - 42.0) / 92.0));
        d = std::clamp(d, 0.0, 1.0);
        nc = f;
        for (int i = 0; i < 3; ++i)
            rvbD[i] = d * (100.0 / rvbBlanc[i]) + 1.0 - d;
        const double k = 1.0 / (5.0 * luminanceAdaptation + 1.0);
        const double k4 = k * k * k * k;
        const double k4f = 1.0 - k4;
        fl = k4 * luminanceAdaptation + 0.1 * k4f * k4f * std::cbrt(5.0 * luminanceAdaptation);
        n = yDepuisLstar(fondLstar) / blanc[1];
        z = 1.48 + std::sqrt(n);
        nbb = 0.725 / std::pow(n, 0.2);
        ncb = nbb;
        Vec3 rvbA;
        for (int i = 0; i < 3; ++i) {
            const double facteur = std::pow(fl * rvbD[i] * rvbBlanc[i] / 100.0, 0.42);
            rvbA[i] = 400.0 * facteur / (facteur + 27.13);
        }
        aw = (2.0 * rvbA[0] + rvbA[1] + 0.05 * rvbA[2]) * nbb;
        flRacine = std::pow(fl, 0.25);
    }
};

const Conditions& conditions()
{
    static const Conditions vc;
    return vc;
}

struct Cam {
    double teinte, chroma, j;
};

Cam camDepuisXyz(const Vec3& xyz)
{
    const Conditions& vc = conditions();
    const Vec3 cones = produit(xyzVersCones, xyz);
    Vec3 a;
    for (int i = 0; i < 3; ++i) {
        const double d = vc.rvbD[i] * cones[i];
        const double af = std::pow(vc.fl * std::abs(d) / 100.0, 0.42);
        a[i] = signe(d) * 400.0 * af / (af + 27.13);
    }
    const double ra = (11.0 * a[0] - 12.0 * a[1] + a[2]) / 11.0;
    const double rb = (a[0] + a[1] - 2.0 * a[2]) / 9.0;
    const double u = (20.0 * a[0] + 20.0 * a[1] + 21.0 * a[2]) / 20.0;
    const double p2 = (40.0 * a[0] + 20.0 * a[1] + a[2]) / 20.0;
    double teinte = std::atan2(rb, ra) * 180.0 / pi;
    if (teinte < 0)
        teinte += 360.0;
    if (teinte >= 360.0)
        teinte -= 360.0;
    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double tPrime = teinte < 20.14 ? teinte + 360.0 : teinte;
    const double eTeinte = 0.25 * (std::cos(tPrime * pi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eTeinte * vc.nc * vc.ncb;
    const double t = p1 * std::hypot(ra, rb) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    return {teinte, alpha * std::sqrt(j / 100.0), j};
}

// XYZ d'une couleur CAM16 donnée par J, C et h.
Vec3 xyzDepuisJch(double j, double chroma, double teinte)
{
    const Conditions& vc = conditions();
    const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(j / 100.0);
    const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
    const double h = teinte * pi / 180.0;
    const double eTeinte = 0.25 * (std::cos(h + 2.0) + 3.8);
    const double ac = vc.aw * std::pow(j / 100.0, 1.0 / vc.c / vc.z);
    const double p1 = eTeinte * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double p2 = ac / vc.nbb;
    const double hSin = std::sin(h);
    const double hCos = std::cos(h);
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos;
    const double b = gamma * hSin;
    const Vec3 rvbA{(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
                    (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                    (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
    Vec3 cones;
    for (int i = 0; i < 3; ++i) {
        const double base = std::max(0.0, 27.13 * std::abs(rvbA[i]) / (400.0 - std::abs(rvbA[i])));
        cones[i] = signe(rvbA[i]) * (100.0 / vc.fl) * std::pow(base, 1.0 / 0.42) / vc.rvbD[i];
    }
    return produit(conesVersXyz, cones);
}

// RVB linéaire de la couleur de teinte et de chroma donnés dont la luminance vaut y : J est
// cherché par dichotomie, Y croissant avec J à chroma et teinte fixés.
Vec3 lineaireAChromaEtY(double teinte, double chroma, double y)
{
    double bas = 0.0;
    double haut = 100.0;
    Vec3 xyz{};
    for (int i = 0; i < 60; ++i) {
        const double milieu = (bas + haut) / 2.0;
        xyz = xyzDepuisJch(milieu, chroma, teinte);
        if (xyz[1] < y)
            bas = milieu;
        else
            haut = milieu;
    }
    return produit(xyzVersRvb, xyz);
}

bool dansLeGamut(const Vec3& rvb)
{
    constexpr double tolerance = 1e-7;
    return std::all_of(rvb.begin(), rvb.end(), [](double v) {
        return std::isfinite(v) && v >= -tolerance && v <= 100.0 + tolerance;
    });
}

} // namespace

double yDepuisLstar(double lstar)
{
    const double ft = (lstar + 16.0) / 116.0;
    const double ft3 = ft * ft * ft;
    const double y = ft3 > 216.0 / 24389.0 ? ft3 : lstar / (24389.0 / 27.0);
    return y * 100.0;
}

double lstarDepuisY(double y)
{
    const double r = y / 100.0;
    const double f = r > 216.0 / 24389.0 ? std::cbrt(r) : ((24389.0 / 27.0) * r + 16.0) / 116.0;
    return 116.0 * f - 16.0;
}

Hct hctDepuisArgb(quint32 argb)
{
    const Vec3 lineaire{lineariser((argb >> 16) & 0xFF), lineariser((argb >> 8) & 0xFF),
                        lineariser(argb & 0xFF)};
    const Vec3 xyz = produit(rvbVersXyz, lineaire);
    const Cam cam = camDepuisXyz(xyz);
    return {cam.teinte, cam.chroma, lstarDepuisY(xyz[1])};
}

quint32 argbDepuisHct(double teinte, double chroma, double ton)
{
    if (ton <= 0.0)
        return 0xFF000000u;
    if (ton >= 100.0)
        return 0xFFFFFFFFu;
    teinte = std::fmod(teinte, 360.0);
    if (teinte < 0)
        teinte += 360.0;
    const double y = yDepuisLstar(ton);
    const Vec3 gris{y, y, y};
    if (chroma < 1e-4)
        return argbDepuisLineaire(gris);

    Vec3 rvb = lineaireAChromaEtY(teinte, chroma, y);
    if (dansLeGamut(rvb))
        return argbDepuisLineaire(rvb);

    // Hors gamut : le plus grand chroma qui y reste, à teinte et ton exacts.
    double bas = 0.0;
    double haut = chroma;
    Vec3 meilleur = gris;
    for (int i = 0; i < 40; ++i) {
        const double milieu = (bas + haut) / 2.0;
        rvb = lineaireAChromaEtY(teinte, milieu, y);
        if (dansLeGamut(rvb)) {
            bas = milieu;
            meilleur = rvb;
        } else {
            haut = milieu;
        }
    }
    return argbDepuisLineaire(meilleur);
}

} // namespace couleurs
