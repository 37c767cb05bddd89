/* Public interface of the pile capacity and settlement library. */
#ifndef QUVAR_H
#define QUVAR_H

/* The interface code that the host passes to IQUVAR; any other value makes
   the call return 1 at once without touching anything. */
#define QUVAR_INTERFACE_CODE 7

#ifdef __cplusplus
extern "C" {
#endif

/* Runs one complete analysis in the current directory, as the control file
   names.dat describes it. Returns 0 when the analysis ran to its end, 1 when a
   check stopped it, a file could not be read, or the code was wrong. */
int IQUVAR(int interface_code);

#ifdef __cplusplus
}
#endif

#endif
