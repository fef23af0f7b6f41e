<script><?php ?><!DOCTYPE html>
