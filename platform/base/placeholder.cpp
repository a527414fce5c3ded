// Defines one global integer, set to zero at start-up.
int nvBaseLinked = 0;
