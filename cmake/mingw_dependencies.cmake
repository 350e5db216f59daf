# Debian packages none of these for MinGW. This makes the targets that find_package would.

# Boost's headers serve any platform, but their neighbours must not be seen.
find_path(boost_parent boost/version.hpp PATHS /usr/include REQUIRED)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/include)
file(CREATE_LINK ${boost_parent}/boost ${PROJECT_BINARY_DIR}/include/boost SYMBOLIC)
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers INTERFACE ${PROJECT_BINARY_DIR}/include)

# find_package would choose the runtime's DLL.
add_library(OpenMP::OpenMP_CXX INTERFACE IMPORTED)
target_compile_options(OpenMP::OpenMP_CXX INTERFACE -fopenmp)
target_link_options(OpenMP::OpenMP_CXX INTERFACE -fopenmp)

set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL SYSTEM)

# zgels and what it calls, from the sources that scripts/fetch_lapack leaves in the build folder.
enable_language(C Fortran)
set(lapack ${PROJECT_BINARY_DIR}/lapack)
set(lapack_sources
    dlabad.f dladiv.f dlaisnan.f dlapy3.f disnan.f ieeeck.f ilaenv.f ilazlc.f ilazlr.f iparmq.f
    la_constants.f90 la_xisnan.F90 zgelq2.f zgelqf.f zgels.f zgeqr2.f zgeqrf.f zlacgv.f zladiv.f zlange.f
    zlarf.f zlarfb.f zlarfg.f zlarft.f zlascl.f zlaset.f zlassq.f90 ztrtrs.f zunm2r.f zunml2.f zunmlq.f
    zunmqr.f)
set(blas_sources dznrm2.f90 lsame.f zcopy.f zdscal.f zgemm.f zgemv.f zgerc.f zscal.f ztrmm.f ztrmv.f ztrsm.f)
list(TRANSFORM lapack_sources PREPEND ${lapack}/SRC/)
list(TRANSFORM blas_sources PREPEND ${lapack}/BLAS/SRC/)

add_library(lapack_subset STATIC ${lapack_sources} ${blas_sources} ${lapack}/INSTALL/dlamch.f
            ${CMAKE_CURRENT_LIST_DIR}/lapack_runtime.c)
target_compile_options(lapack_subset PRIVATE $<$<COMPILE_LANGUAGE:Fortran>:-frecursive>)  # no static work arrays
set_target_properties(lapack_subset PROPERTIES Fortran_MODULE_DIRECTORY ${PROJECT_BINARY_DIR}/lapack_modules)
add_library(LAPACK::LAPACK ALIAS lapack_subset)
configure_file(${lapack}/LICENSE LAPACK-LICENSE.txt COPYONLY)
