// Precompiled header of the tests and benchmarks: the Qt headers QtTest pulls
// in and the standard ones tests use, stable headers only. QtTest itself
// stays out: which of its parts a unit sees depends on the Qt modules its
// target links.
#pragma once
#include "qt_core_pch.h"
#include <QtCore/QtCore>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkCookie>
#include <QtNetwork/QNetworkReply>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <list>
#include <mutex>
#include <numeric>
#include <random>
#include <set>
#include <tuple>
#include <unordered_map>
