#pragma once
// Mean waiting time in the queue of a two-server station, by the classic
// approximations built on the M/M/2 queue. Time in the unit of the service
// time; the caller has checked rho < 1.

namespace packetsim {

struct QueueInputs {
    double arrivalRate = 0; // lambda
    double serviceMean = 0; // E[S]
    double arrivalScv = 1;  // c_a^2, squared coefficient of variation
    double serviceScv = 1;  // c_s^2
};

inline constexpr int Servers = 2;

// rho = lambda E[S] / 2.
double Utilisation(const QueueInputs& q);
// Lq(M/M/2) = 2 rho^3 / (1 - rho^2); Wq = Lq / lambda.
double WaitMM2(const QueueInputs& q);
// Lee-Longton (M/G/2): Wq = (1 + c_s^2) / 2 * Wq(M/M/2); arrivals taken Poisson.
double WaitLeeLongton(const QueueInputs& q);
// Allen-Cunneen (GI/G/2): Wq = (c_a^2 + c_s^2) / 2 * Wq(M/M/2).
double WaitAllenCunneen(const QueueInputs& q);
// Whitt (1993): Allen-Cunneen times a correction phi(rho, c_a^2, c_s^2, 2)
// that brings in the Cosmetatos term for the less variable services.
double WaitWhitt(const QueueInputs& q);

} // namespace packetsim
