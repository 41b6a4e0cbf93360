#include "theory/QueueApproximations.h"

#include <algorithm>
#include <cmath>

namespace packetsim {

namespace {

// Cosmetatos' term gamma(m, rho), capped as Whitt caps it.
double Gamma(double rho) {
    constexpr double m = Servers;
    return std::min(0.24, (1 - rho) * (m - 1) * (std::sqrt(4 + 5 * m) - 2) / (16 * m * rho));
}

double Psi(double scv, double rho) {
    if (scv >= 1) {
        return 1;
    }
    const double phi1 = 1 + Gamma(rho);
    const double phi3 = (1 - 4 * Gamma(rho)) * std::exp(-2 * (1 - rho) / (3 * rho));
    const double phi4 = std::min(1.0, (phi1 + phi3) / 2);
    return std::pow(phi4, 2 * (1 - scv));
}

double WhittPhi(double ca, double cs, double rho) {
    const double mean = (ca + cs) / 2;
    if (ca + cs == 0) {
        return 1;
    }
    if (ca >= cs) {
        const double phi1 = 1 + Gamma(rho);
        return 4 * (ca - cs) / (4 * ca - 3 * cs) * phi1 + cs / (4 * ca - 3 * cs) * Psi(mean, rho);
    }
    const double phi3 = (1 - 4 * Gamma(rho)) * std::exp(-2 * (1 - rho) / (3 * rho));
    return (cs - ca) / (2 * ca + 2 * cs) * phi3 + (cs + 3 * ca) / (2 * ca + 2 * cs) * Psi(mean, rho);
}

} // namespace

double Utilisation(const QueueInputs& q) {
    return q.arrivalRate * q.serviceMean / Servers;
}

double WaitMM2(const QueueInputs& q) {
    const double rho = Utilisation(q);
    return 2 * rho * rho * rho / (1 - rho * rho) / q.arrivalRate;
}

double WaitLeeLongton(const QueueInputs& q) {
    return (1 + q.serviceScv) / 2 * WaitMM2(q);
}

double WaitAllenCunneen(const QueueInputs& q) {
    return (q.arrivalScv + q.serviceScv) / 2 * WaitMM2(q);
}

double WaitWhitt(const QueueInputs& q) {
    return WhittPhi(q.arrivalScv, q.serviceScv, Utilisation(q)) * WaitAllenCunneen(q);
}

} // namespace packetsim
