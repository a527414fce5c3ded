// Defines one global integer, zero at the start, and nothing else.
int nvDbLinked = 0;
