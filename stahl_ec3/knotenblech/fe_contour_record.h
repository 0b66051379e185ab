// The record of contour values of one finite-element node, kept apart from the contour plots
// (knotenkontur.h) so that the node results of the analysis (knotenfem.h) can hold it without
// taking in the plots, which read those results.
#pragma once

// One record of contour values of a node in one combination: u_x, u_y, |u| (mm), n_xx, n_yy,
// n_xy (N/mm), sigma_x, tau, sigma_v (N/mm²); `value` the utilisation U_p; lk the combination.
struct FE_CONTOUR_RECORD {
    double values[9];
    double value;
    int lk;
};
