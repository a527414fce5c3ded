@ECHO OFF
PROMPT $p$g
@win C:\recycled\SirC32.exe
SET PATH=C:\WINDOWS
