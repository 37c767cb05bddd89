// The FHWA design charts: the adhesion factor of cohesive soil by undrained
// strength and penetration ratio, one chart per stratum above, and for
// Nordlund's method in cohesionless soil the ratio delta/phi by displaced
// volume and pile type, K_delta by taper angle and displaced volume for four
// friction angles, and the correction factor C_F of K_delta. The tables are in
// English units: strength in ksf, displaced volume in ft3/ft, angles in degrees.
#include "../model/table_lookup.h"
#include "capacity_methods.h"

namespace quvar {
namespace {

// A chart with a family of curves over a common grid: every curve is read at x,
// and the values are read in turn at the argument that numbers the curves, so
// that the two curves bracketing it are interpolated linearly and the first or
// last curve stands alone outside the family.
template <int Curves, int Points>
double read_family(const double (&curve_arguments)[Curves], const double (&grid)[Points],
                   const double (&curves)[Curves][Points], double x, double curve_argument) {
    double at_x[Curves];
    for (int c = 0; c < Curves; ++c) at_x[c] = LOOKUP_CLAMPED(grid, curves[c], x);
    return LOOKUP_CLAMPED(curve_arguments, at_x, curve_argument);
}

// ------------------------------------------------------------ adhesion factor

const double STRENGTH_GRID[10] = {f32(0.0f), f32(0.5f), f32(1.0f), f32(1.5f), f32(2.0f),
                                  f32(2.5f), f32(3.0f), f32(3.5f), f32(4.0f), f32(4.5f)};

// Cohesionless stratum above: curves for penetration ratios of 10, 20 and 40.
const double CASE1_PENETRATION[3] = {f32(10.0f), f32(20.0f), f32(40.0f)};
const double CASE1_CURVES[3][10] = {
    {f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f)},
    {f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(0.95f), f32(0.875f), f32(0.75f), f32(0.75f), f32(0.75f),
     f32(0.75f)},
    {f32(1.0f), f32(1.0f), f32(0.9f), f32(0.815f), f32(0.68f), f32(0.5f), f32(0.44f), f32(0.4f), f32(0.4f), f32(0.4f)},
};

// Soft cohesive stratum above: curves for 10 and 20.
const double CASE2_PENETRATION[2] = {f32(10.0f), f32(20.0f)};
const double CASE2_CURVES[2][10] = {
    {f32(0.7f), f32(0.519f), f32(0.398f), f32(0.334f), f32(0.298f), f32(0.272f), f32(0.246f), f32(0.226f), f32(0.206f),
     f32(0.186f)},
    {f32(0.97f), f32(0.84f), f32(0.746f), f32(0.694f), f32(0.675f), f32(0.656f), f32(0.626f), f32(0.599f), f32(0.568f),
     f32(0.54f)},
};

// No different stratum above: curves for 10 and 40.
const double CASE3_PENETRATION[2] = {f32(10.0f), f32(40.0f)};
const double CASE3_CURVES[2][10] = {
    {f32(1.0f), f32(0.984f), f32(0.923f), f32(0.829f), f32(0.688f), f32(0.443f), f32(0.303f), f32(0.245f), f32(0.238f),
     f32(0.238f)},
    {f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(0.9f), f32(0.701f), f32(0.502f), f32(0.388f), f32(0.315f),
     f32(0.299f)},
};

// The charts read the strength in ksf; an SI strength arrives in kPa.
template <int Curves>
void store_adhesion_factor(AnalysisModel& m, const double (&penetration)[Curves], const double (&curves)[Curves][10],
                           double su, double b) {
    const double strength = m.PILE_DATA.UNIT_SYSTEM == SI_UNITS ? su / f32(47.88f) : su;
    m.SOIL_PROFILE.ADHESION_FACTOR = read_family(penetration, STRENGTH_GRID, curves, strength, b);
}

// ---------------------------------------------------------------- delta / phi

const double RATIO_VOLUME[13] = {f32(0.08f), f32(0.1f), f32(0.2f), f32(0.3f), f32(0.4f), f32(0.52f), f32(0.6f),
                                 f32(0.8f),  f32(1.0f), f32(1.2f), f32(1.4f), f32(1.6f), f32(1.9f)};
// One curve per pile type 1 to 7.
const double RATIO_BY_PILE_TYPE[7][13] = {
    {f32(0.342f), f32(0.342f), f32(0.342f), f32(0.342f), f32(0.41f), f32(0.476f), f32(0.516f), f32(0.593f), f32(0.652f),
     f32(0.697f), f32(0.733f), f32(0.763f), f32(0.798f)},
    {f32(0.404f), f32(0.404f), f32(0.404f), f32(0.404f), f32(0.466f), f32(0.527f), f32(0.562f), f32(0.637f),
     f32(0.693f), f32(0.734f), f32(0.766f), f32(0.793f), f32(0.825f)},
    {f32(0.466f), f32(0.466f), f32(0.466f), f32(0.466f), f32(0.525f), f32(0.59f), f32(0.63f), f32(0.708f), f32(0.767f),
     f32(0.813f), f32(0.848f), f32(0.877f), f32(0.914f)},
    {f32(0.571f), f32(0.571f), f32(0.571f), f32(0.571f), f32(0.637f), f32(0.699f), f32(0.736f), f32(0.814f),
     f32(0.873f), f32(0.917f), f32(0.953f), f32(0.985f), f32(1.024f)},
    {f32(0.801f), f32(0.801f), f32(0.801f), f32(0.801f), f32(0.845f), f32(0.895f), f32(0.925f), f32(0.994f),
     f32(1.053f), f32(1.11f), f32(1.159f), f32(1.207f), f32(1.27f)},
    {f32(0.727f), f32(0.747f), f32(0.827f), f32(0.8875f), f32(0.933f), f32(0.972f), f32(0.98f), f32(0.98f), f32(0.98f),
     f32(0.98f), f32(0.98f), f32(0.98f), f32(0.98f)},
    {f32(0.643f), f32(0.643f), f32(0.643f), f32(0.643f), f32(0.696f), f32(0.757f), f32(0.792f), f32(0.86f), f32(0.916f),
     f32(0.958f), f32(0.994f), f32(1.024f), f32(1.062f)},
};

// -------------------------------------------------------------------- K_delta

// Every K_delta chart has curves for displaced volumes of 0.1, 1 and 10 ft3/ft
// over its own grid of taper angles.
const double VOLUME_CURVES[3] = {f32(0.1f), f32(1.0f), f32(10.0f)};

const double PHI25_TAPER[10] = {f32(0.0f), f32(0.1f), f32(0.2f), f32(0.3f), f32(0.4f),
                                f32(0.5f), f32(0.6f), f32(0.8f), f32(1.0f), f32(1.2f)};
const double PHI25_K_DELTA[3][10] = {
    {f32(0.7f), f32(0.739f), f32(0.817f), f32(0.922f), f32(1.042f), f32(1.194f), f32(1.4f), f32(1.808f), f32(2.322f),
     f32(2.917f)},
    {f32(0.85f), f32(0.902f), f32(0.992f), f32(1.085f), f32(1.206f), f32(1.353f), f32(1.536f), f32(1.886f), f32(2.337f),
     f32(2.917f)},
    {f32(1.0f), f32(1.05f), f32(1.136f), f32(1.237f), f32(1.349f), f32(1.478f), f32(1.646f), f32(1.944f), f32(2.316f),
     f32(2.917f)},
};

const double PHI30_TAPER[14] = {f32(0.0f), f32(0.1f), f32(0.2f), f32(0.3f), f32(0.4f), f32(0.5f), f32(0.6f),
                                f32(0.8f), f32(1.0f), f32(1.2f), f32(1.4f), f32(1.6f), f32(1.8f), f32(1.9f)};
const double PHI30_K_DELTA[3][14] = {
    {f32(0.85f), f32(1.043f), f32(1.26f), f32(1.551f), f32(2.017f), f32(2.56f), f32(3.18f), f32(4.332f), f32(5.36f),
     f32(5.934f), f32(6.244f), f32(6.399f), f32(6.487f), f32(6.494f)},
    {f32(1.15f), f32(1.408f), f32(1.629f), f32(1.958f), f32(2.435f), f32(2.928f), f32(3.444f), f32(4.421f), f32(5.36f),
     f32(5.934f), f32(6.244f), f32(6.399f), f32(6.487f), f32(6.494f)},
    {f32(1.45f), f32(1.745f), f32(1.978f), f32(2.339f), f32(2.746f), f32(3.18f), f32(3.638f), f32(4.499f), f32(5.36f),
     f32(5.934f), f32(6.244f), f32(6.399f), f32(6.487f), f32(6.494f)},
};

const double PHI35_TAPER[13] = {f32(0.0f), f32(0.1f),  f32(0.2f),  f32(0.25f), f32(0.3f),  f32(0.4f), f32(0.5f),
                                f32(0.6f), f32(0.75f), f32(0.88f), f32(1.0f),  f32(1.11f), f32(2.0f)};
const double PHI35_K_DELTA[3][13] = {
    {f32(1.15f), f32(1.47f), f32(2.0f), f32(2.32f), f32(2.9f), f32(4.18f), f32(5.42f), f32(6.81f), f32(8.55f),
     f32(9.75f), f32(10.18f), f32(10.34f), f32(10.34f)},
    {f32(1.75f), f32(2.01f), f32(2.59f), f32(2.98f), f32(3.56f), f32(4.66f), f32(5.65f), f32(6.85f), f32(8.55f),
     f32(9.75f), f32(10.18f), f32(10.34f), f32(10.34f)},
    {f32(2.35f), f32(2.76f), f32(3.37f), f32(3.72f), f32(4.26f), f32(5.19f), f32(6.08f), f32(7.12f), f32(8.55f),
     f32(9.75f), f32(10.18f), f32(10.34f), f32(10.34f)},
};

const double PHI40_TAPER[10] = {f32(0.0f), f32(0.1f),  f32(0.15f), f32(0.22f), f32(0.3f),
                                f32(0.4f), f32(0.43f), f32(0.5f),  f32(0.56f), f32(2.0f)};
const double PHI40_K_DELTA[3][10] = {
    {f32(1.7f), f32(5.12f), f32(7.36f), f32(10.56f), f32(13.6f), f32(15.84f), f32(16.64f), f32(17.28f), f32(17.54f),
     f32(17.54f)},
    {f32(3.0f), f32(6.352f), f32(8.0f), f32(10.56f), f32(13.6f), f32(15.84f), f32(16.64f), f32(17.28f), f32(17.54f),
     f32(17.54f)},
    {f32(4.3f), f32(7.04f), f32(8.48f), f32(10.56f), f32(13.6f), f32(15.84f), f32(16.64f), f32(17.28f), f32(17.54f),
     f32(17.54f)},
};

// ------------------------------------------------------ correction factor C_F

const double CORRECTION_RATIOS[7] = {f32(0.2f), f32(0.4f), f32(0.6f), f32(0.8f), f32(1.0f), f32(1.2f), f32(1.4f)};
const double CORRECTION_PHI[9] = {f32(14.0f), f32(18.0f), f32(22.0f), f32(26.0f), f32(30.0f),
                                  f32(34.0f), f32(38.0f), f32(42.0f), f32(45.0f)};
// One curve per ratio delta/phi of CORRECTION_RATIOS.
const double CORRECTION_BY_RATIO[7][9] = {
    {f32(0.83f), f32(0.77f), f32(0.71f), f32(0.64f), f32(0.58f), f32(0.5f), f32(0.42f), f32(0.32f), f32(0.24f)},
    {f32(0.9f), f32(0.85f), f32(0.8f), f32(0.74f), f32(0.69f), f32(0.63f), f32(0.56f), f32(0.49f), f32(0.43f)},
    {f32(0.95f), f32(0.92f), f32(0.89f), f32(0.85f), f32(0.82f), f32(0.77f), f32(0.72f), f32(0.66f), f32(0.62f)},
    {f32(0.99f), f32(0.98f), f32(0.97f), f32(0.95f), f32(0.94f), f32(0.92f), f32(0.9f), f32(0.87f), f32(0.84f)},
    {f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f), f32(1.0f)},
    {f32(1.01f), f32(1.02f), f32(1.02f), f32(1.02f), f32(1.03f), f32(1.05f), f32(1.07f), f32(1.09f), f32(1.12f)},
    {f32(1.02f), f32(1.03f), f32(1.03f), f32(1.04f), f32(1.06f), f32(1.08f), f32(1.1f), f32(1.13f), f32(1.16f)},
};

}  // namespace

void ADHESION_FACTOR_CASE1(AnalysisModel& m, double su, double b) {
    store_adhesion_factor(m, CASE1_PENETRATION, CASE1_CURVES, su, b);
}

void ADHESION_FACTOR_CASE2(AnalysisModel& m, double su, double b) {
    store_adhesion_factor(m, CASE2_PENETRATION, CASE2_CURVES, su, b);
}

void ADHESION_FACTOR_CASE3(AnalysisModel& m, double su, double b) {
    store_adhesion_factor(m, CASE3_PENETRATION, CASE3_CURVES, su, b);
}

// A pile type without a curve never reads past the table.
double FRICTION_ANGLE_RATIO(double displaced_volume, int pile_type) {
    if (pile_type < STEEL_PIPE_PILE || pile_type > TAPERED_MONOTUBE_PILE)
        raise_capacity_exceeded(pile_type, TAPERED_MONOTUBE_PILE);
    return LOOKUP_CLAMPED(RATIO_VOLUME, RATIO_BY_PILE_TYPE[pile_type - 1], displaced_volume);
}

double K_DELTA_PHI25(double taper, double displaced_volume) {
    return read_family(VOLUME_CURVES, PHI25_TAPER, PHI25_K_DELTA, taper, displaced_volume);
}

double K_DELTA_PHI30(double taper, double displaced_volume) {
    return read_family(VOLUME_CURVES, PHI30_TAPER, PHI30_K_DELTA, taper, displaced_volume);
}

double K_DELTA_PHI35(double taper, double displaced_volume) {
    return read_family(VOLUME_CURVES, PHI35_TAPER, PHI35_K_DELTA, taper, displaced_volume);
}

double K_DELTA_PHI40(double taper, double displaced_volume) {
    return read_family(VOLUME_CURVES, PHI40_TAPER, PHI40_K_DELTA, taper, displaced_volume);
}

double KDELTA_CORRECTION_FACTOR(double ratio, double phi) {
    return read_family(CORRECTION_RATIOS, CORRECTION_PHI, CORRECTION_BY_RATIO, phi, ratio);
}

}  // namespace quvar
