namespace Verkado {}
