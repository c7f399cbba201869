/* Forced into every file of a folder that may not use the Windows API:
   each of the API's headers uses WINAPI, so including one fails the build
   with "attempt to use poisoned WINAPI". */
#pragma GCC poison WINAPI
