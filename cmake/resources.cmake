# Compiles resources/velloran.rc into the program. Filled in with the resource script.
set(VELLORAN_RES_CPP "")
