/*
 * Only announces Helper, which leaves includers pointers and references to it.
 */
#pragma once

class Helper;
