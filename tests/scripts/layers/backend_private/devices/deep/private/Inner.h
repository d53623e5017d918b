/*
 * Only announces Inner, an incomplete type that includers cannot create or inherit from.
 */
#pragma once

class Inner;
