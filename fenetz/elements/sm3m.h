// Membrane triangle with drilling freedoms (u_x, u_y and the in-plane rotation per
// corner), and quadrilaterals built from its sub-triangles.
//
// Calling convention of this group: every argument by reference; text arguments
// (TYPE, option, status) are fixed-length and blank-padded, their lengths follow as
// plain ints after all other arguments, in the order of the texts. Entries of `ls` are
// 1-based positions; matrices are column-major with leading dimension m, so entry
// (i, j) (1-based) lies at sm[(j-1) m + (i-1)]. Errors are reported only through
// `status` (blank after success). The routines add into sm, p and sigma; the caller
// clears them. dm is the 3 x 3 membrane matrix (thickness included) relating
// (n_xx, n_yy, n_xy) to (eps_xx, eps_yy, gamma_xy); only its upper triangle is read.
// Local freedom order of a triangle: u_x1, u_y1, u_x2, u_y2, u_x3, u_y3, th1, th2, th3.
#pragma once

void SM3MB(const double* x, const double* y, const double* dm, const double* alpha_b, const double* f, const int* ls,
           double* sm, const int* m, char* status, int status_len);
void SM3MHFF(const double* x, const double* y, const double* dm, const double* f, const int* ls, double* sm,
             const int* m, char* status, int status_len);
void SM3MHANDES(const double* x, const double* y, const double* dm, const double* f, const int* ls, double* sm,
                const int* m, char* status, int status_len);
void SM3MBEFF(const double* x, const double* y, const double* dm, const double* f, const int* ls, double* sm,
              const int* m, char* status, int status_len);
void SM3MB_Stresses(const double* v, const double* x, const double* y, const double* dm, const double* alpha_b,
                    const double* f, double* sigma, char* status, int status_len);
void SM3MB_Forces_From_Stress(const double* sigma, const double* x, const double* y, const double* alpha_b,
                              const double* f, const int* ls, double* p, char* status, int status_len);
void SM3MB_Stresses_From_Forces(const double* p, const double* x, const double* y, const double* alpha_b,
                                const double* f, double* sigma, char* status, int status_len);

void SM4M(const char* type, const char* option, const double* x, const double* y, const double* dm,
          const double* alpha_b, const double* gamma, const int* split, const int* ls, double* sm, const int* m,
          char* status, int type_len, int option_len, int status_len);
// The free-formulation stiffness of one triangle straight into 45 packed values in node order
// (u_x, u_y, theta per corner; entry (i, j <= i) at i(i+1)/2 + j): what SM4M with TYPE "FF",
// no split, the location list 1..9 in node order, the factors fb (basic part, SM3MB with
// alpha_b) and fh (higher-order part, SM3MHFF) adds into a cleared 9 x 9, the same operations
// in the same order, so the same values to the bit. It works on fixed-size arrays without the
// 9 x 9 and the location list, and forms every row of a congruence A M A^T at once. Returns 1;
// 0 with K cleared and the status SM3MHFF leaves for a clockwise or flat triangle.
int SM3M_FF_Packed(const double* x, const double* y, const double* dm, double alpha_b, double fb, double fh, double* K,
                   char* status, int status_len);
void SM4M_Stresses(const char* type, const char* option, const double* v, const double* x, const double* y,
                   const double* dm, const double* alpha_b, const double* gamma, const int* split, const int* ls,
                   double* sigma, char* status, int type_len, int option_len, int status_len);
void SM4M_Forces_From_Stress(const char* type, const char* option, const double* sigma, const double* x,
                             const double* y, const double* alpha_b, const double* gamma, const int* split,
                             const int* ls, double* p, char* status, int type_len, int option_len, int status_len);
void SM4M_Stresses_From_Forces(const char* type, const char* option, const double* p, const double* x, const double* y,
                               const double* alpha_b, const double* gamma, const int* split, const int* ls,
                               double* sigma, char* status, int type_len, int option_len, int status_len);
void SM4M_Stresses_From_Stiffness(const char* type, const char* option, const double* v, const double* x,
                                  const double* y, const double* dm, const double* alpha_b, const double* gamma,
                                  const int* split, const int* ls, double* sigma, char* status, int type_len,
                                  int option_len, int status_len);
// Consistent nodal forces of a linear edge load q = (qx1, qy1, m1, qx2, qy2, m2).
void SM3LL(const char* type, const char* option, const double* q, const double* x, const double* y,
           const double* alpha_b, const double* gamma, const int* ls, double* p, char* status, int type_len,
           int option_len, int status_len);
