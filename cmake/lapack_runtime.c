// All that our part of LAPACK needs of a Fortran runtime. The real one would, on being loaded, switch the
// host's standard output to binary mode.

#include <stddef.h>
#include <string.h>

// LAPACK's own handler ends the process. When this one returns, the caller answers a negative INFO.
void xerbla_(const char* routine, const int* argument, size_t routine_length) {}

// Only ever used to join two option letters.
void _gfortran_concat_string(size_t length, char* joined, size_t first_length, const char* first,
                             size_t second_length, const char* second)
{
    memcpy(joined, first, first_length);
    memcpy(joined + first_length, second, second_length);
}
