#!/bin/sh
# Runs the five strength formulas for the window's initial inputs through
# the formula tool, feeding Ru and Ry on as the program does, then lets the
# user type further formulas when standard input is a terminal.
set -eu
BUILD=${1:-build}
MP="$BUILD/tools/mathparse"
INPUTS="--arg 1=343 --arg 2=1 --arg 3=1.15 --arg 4=206 --arg 5=1.4 --arg 7=0.55
        --arg 8=1 --arg 9=1.3 --arg 11=1.1 --arg 12=1 --arg 13=0.2 --arg 14=200"
RU=$(echo '%1/(%2*%3)' | $MP $INPUTS)
RY=$(echo '%4/(%5*%3)' | $MP $INPUTS)
ARGS="$INPUTS --arg 6=$RU --arg 10=$RY"
echo "Strength formulas for the initial inputs (pressure 0.2 MPa, diameter 200 mm):"
echo "Ru        = $RU"
echo "Ry        = $RY"
echo "R         = $(echo '%6*%7/(%8*%9)' | $MP $ARGS)"
echo "criterion = $(echo '%10*%8/(%6*%7)' | $MP $ARGS)"
echo "thickness = $(echo '%11*%12*%13*%14/(%12*(%10+%11*%13))' | $MP $ARGS) mm"
if [ -t 0 ]; then
    echo "Type a formula per line (%1..%14 as above, %0 the previous result); Ctrl+D ends."
    exec $MP $ARGS
fi
